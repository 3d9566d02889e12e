// The start scene: the black screen, the title with its start and link buttons, the loader
// that opens the game, and the social SDK's launcher.
#include "content/HeadlessAutoStart.h"
#include "hub/FaceBookLauncher.h"
#include "hub/StartLoader.h"
#include "hub/StartSceneScript.h"
#include "hub_ui/ButtonToSceneIdle.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"

namespace {

const SceneBuilderRegistration kStartScene("StartScene", [](Scene&) {
  GameObject* blackScreen = GameObject::Create("BlackScreen");

  // Shown by the start button while the hub loads.
  GameObject* loading = GameObject::Create("Loading");
  loading->SetActive(false);

  // Hidden until the loader has made the services.
  GameObject* title = GameObject::Create("Title");
  GameObject* startButton = GameObject::Create("StartButton", title);
  auto* toIdle = startButton->AddComponent<ButtonToSceneIdle>();
  toIdle->loadingObject = loading;
  // The button widget that calls ToSceneIdle joins when the interface widgets exist.

  GameObject* links = GameObject::Create("SocialLinks", title);
  auto* social = links->AddComponent<StartSceneScript>();
  social->twitterURL = "https://twitter.com/spacegame_idle";
  social->facebookURL = "https://www.facebook.com/spacegame.idle";
  // Its two buttons ("TwitterButton" calling LinkTwitter, "FacebookButton" calling
  // LinkFacebook) join with the interface widgets.
  title->SetActive(false);

  auto* loader = GameObject::Create("StartLoader")->AddComponent<StartLoader>();
  loader->blackScreen = blackScreen;
  loader->titleObject = title;
  // startTextManager and startAudioManager: the services' templates, once they exist.

  GameObject::Create("FaceBookLauncher")->AddComponent<FaceBookLauncher>();

  if (HeadlessAutoStart::enabled) {
    auto* autoStart = GameObject::Create("HeadlessAutoStart")->AddComponent<HeadlessAutoStart>();
    autoStart->titleObject = title;
    autoStart->startButton = toIdle;
  }
});

}  // namespace
