// The start scene: the black screen, the title with its start and link buttons, the loader
// that opens the game, and the social SDK's launcher.
#include <iterator>

#include "content/HeadlessAutoStart.h"
#include "content/ObjectiveContent.h"
#include "content/UiLayout.h"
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
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

const Color kInk{0.03f, 0.05f, 0.12f, 1};

// A button on `parent` whose click calls `operation` on `target`.
Button* MakeButton(const char* name, GameObject* parent, GameObject* target, const char* operation,
                   const Vector2& anchor, const Vector2& offset, const Vector2& size, const char* sprite) {
  GameObject* object = UiLayout::Place(name, parent, anchor, offset, size);
  UiLayout::AddImage(object, sprite);
  auto* button = object->AddComponent<Button>();
  button->onClick.AddBound(target ? target : object, operation);
  return button;
}

const SceneBuilderRegistration kStartScene("StartScene", [](Scene&) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();

  GameObject* blackScreen = UiLayout::Fill("BlackScreen", canvas);
  UiLayout::AddImage(blackScreen, "", Color::black());

  // Hidden until the loader has made the services.
  GameObject* title = UiLayout::Fill("Title", canvas);
  UiLayout::AddImage(title, "Backdrop")->SetRaycastTarget(false);
  // A few stars, a ship and the game's name over the play button.
  const Vector2 stars[] = {{-380, 760}, {310, 820}, {-120, 520}, {420, 420}, {-440, 180}, {260, 90},
                           {-300, -260}, {400, -420}, {-60, -700}, {180, -820}};
  for (size_t i = 0; i < std::size(stars); ++i) {
    const float size = 18.0f + static_cast<float>(i % 3) * 10.0f;
    UiLayout::AddImage(UiLayout::Place("Star", title, {0.5f, 0.5f}, stars[i], {size, size}), "Star")
        ->SetRaycastTarget(false);
  }
  UiLayout::AddImage(UiLayout::Place("TitleShip", title, {0.5f, 0.5f}, {0, 260}, {560, 300}), "TitleShip")
      ->SetRaycastTarget(false);
  UiLayout::AddLine(UiLayout::Place("GameName", title, {0.5f, 0.5f}, {0, -20}, {1000, 160}), "LINE_TITLE", 96);
  Button* start = MakeButton("StartButton", title, nullptr, "ToSceneIdle", {0.5f, 0.5f}, {0, -330}, {560, 170},
                             "Button");
  UiLayout::AddCaption(start->gameObject(), "LINE_PLAY", 72, kInk);

  // Upright under the play button; sideways the screen is too low for that, so they sit in the
  // bottom right corner, clear of it.
  GameObject* links = UiLayout::Upright(UiLayout::Place("SocialLinks", title, {1, 0}, {-340, 110}, {600, 160}),
                                        {0.5f, 0}, {0, 200});
  auto* social = links->AddComponent<StartSceneScript>();
  social->twitterURL = "https://twitter.com/spacegame_idle";
  social->facebookURL = "https://www.facebook.com/spacegame.idle";
  Button* twitter = MakeButton("TwitterButton", links, links, "LinkTwitter", {0.5f, 0.5f}, {-110, 0}, {130, 130},
                               "LinkButton");
  UiLayout::AddCaption(twitter->gameObject(), "LINE_LINK_TWITTER", 56, Color::white());
  Button* facebook = MakeButton("FacebookButton", links, links, "LinkFacebook", {0.5f, 0.5f}, {110, 0}, {130, 130},
                                "LinkButton");
  UiLayout::AddCaption(facebook->gameObject(), "LINE_LINK_FACEBOOK", 56, Color::white());
  title->SetActive(false);

  // Shown by the start button while the hub loads, over the title.
  GameObject* loading = UiLayout::Fill("Loading", canvas);
  UiLayout::AddImage(loading, "", kInk);
  UiLayout::AddLine(UiLayout::Place("LoadingText", loading, {0.5f, 0.5f}, {0, 0}, {900, 140}), "LINE_LOADING", 64);
  loading->SetActive(false);
  start->gameObject()->AddComponent<ButtonToSceneIdle>()->loadingObject = loading;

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
