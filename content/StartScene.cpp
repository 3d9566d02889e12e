// The start scene: the black screen, the title with its start and link buttons, the loader
// that opens the game, and the social SDK's launcher.
#include "content/HeadlessAutoStart.h"
#include "content/ObjectiveContent.h"
#include "hub/FaceBookLauncher.h"
#include "hub/StartLoader.h"
#include "hub/StartSceneScript.h"
#include "hub_ui/ButtonToSceneIdle.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Templates.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace {

// A button on `parent` whose click calls `operation` on `target`.
Button* MakeButton(const char* name, GameObject* parent, GameObject* target, const char* operation) {
  GameObject* object = GameObject::Create(name, parent);
  auto* button = object->AddComponent<Button>();
  button->onClick.AddBound(target ? target : object, operation);
  return button;
}

const SceneBuilderRegistration kStartScene("StartScene", [](Scene&) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();

  GameObject* blackScreen = GameObject::Create("BlackScreen", canvas);

  // Shown by the start button while the hub loads.
  GameObject* loading = GameObject::Create("Loading", canvas);
  loading->SetActive(false);

  // Hidden until the loader has made the services.
  GameObject* title = GameObject::Create("Title", canvas);
  Button* start = MakeButton("StartButton", title, nullptr, "ToSceneIdle");
  start->gameObject()->AddComponent<ButtonToSceneIdle>()->loadingObject = loading;

  GameObject* links = GameObject::Create("SocialLinks", title);
  auto* social = links->AddComponent<StartSceneScript>();
  social->twitterURL = "https://twitter.com/spacegame_idle";
  social->facebookURL = "https://www.facebook.com/spacegame.idle";
  MakeButton("TwitterButton", links, links, "LinkTwitter");
  MakeButton("FacebookButton", links, links, "LinkFacebook");
  title->SetActive(false);

  auto* loader = GameObject::Create("StartLoader")->AddComponent<StartLoader>();
  loader->blackScreen = blackScreen;
  loader->titleObject = title;
  loader->startTextManager = Templates::Get("TextManager");
  loader->startAudioManager = Templates::Get("AudioManager");

  // The start scene's own source, for the sounds it plays before the hub.
  GameObject::Create("AudioSourceStart")->AddComponent<AudioSource>()->SetPlayOnAwake(false);

  GameObject::Create("FaceBookLauncher")->AddComponent<FaceBookLauncher>();

  // The run tally lives from the game's start: the hub sets and reads objectives before any run.
  ObjectiveContent::AddActionTracker();

  if (HeadlessAutoStart::enabled) {
    auto* autoStart = GameObject::Create("HeadlessAutoStart")->AddComponent<HeadlessAutoStart>();
    autoStart->titleObject = title;
    autoStart->startButton = start;
  }
});

}  // namespace
