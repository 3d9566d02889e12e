#include "content/RunControlsContent.h"

#include <string>

#include "content/UiLayout.h"
#include "core/ParticleSystemUnscaledTime.h"
#include "platform/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/OverlayAttachment.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/ArcadeUIManager.h"

namespace RunControlsContent {
namespace {

using UiLayout::AddButton;
using UiLayout::AddPicture;
using UiLayout::Place;

const Vector2 kCentre(0.5f, 0.5f), kTopRight(1, 1);
const Color kCaption = Color::white();
constexpr uint32_t kSparksSeed = 0x5A11C0DE;

// A screen over the whole game that dims it and keeps touches from reaching the game under it,
// with a panel in the middle.
GameObject* AddModalScreen(const std::string& name, GameObject* canvas, const Vector2& panelSize) {
  GameObject* screen = UiLayout::Fill(name, canvas);
  UiLayout::AddImage(screen, "RunDim");
  AddPicture(Place("Panel", screen, kCentre, Vector2(0, 0), panelSize), "RunPanel");
  return screen;
}

// Sparks that swirl round the offer's life icon. The offer stops the game's time, so they
// run on the real clock; drawn over the offer while it shows.
void AddContinueSparks(GameObject* icon) {
  GameObject* sparks = GameObject::Create(kContinueSparks);
  auto* ps = sparks->AddComponent<ParticleSystem>();
  ps->main.loop = true;
  ps->main.playOnAwake = true;
  ps->main.duration = 1;
  ps->main.startLifetime = 0.8f;
  ps->main.startSpeed = 0.25f;
  ps->main.startSize = 0.05f;
  ps->emission.rateOverTime = 24.0f;
  ps->shape.shapeType = ParticleSystemShapeType::Circle;
  ps->shape.radius = 0.12f;
  ps->randomSeed = kSparksSeed;  // a decoration takes no seed from the run's other systems
  sparks->AddComponent<ParticleSystemUnscaledTime>();
  auto* attachment = sparks->AddComponent<OverlayAttachment>();
  attachment->panel = icon;
  attachment->followPanel = true;
}

void AddContinueOffer(ArcadeUIManager& display, GameObject* canvas) {
  GameObject* screen = AddModalScreen("ContinueScreen_Object", canvas, Vector2(900, 480));
  GameObject* icon = Place("LifeIcon", screen, kCentre, Vector2(0, 170), Vector2(70, 70));
  AddPicture(icon, "HudLife");
  AddContinueSparks(icon);
  UiLayout::AddLine(Place("Question", screen, kCentre, Vector2(0, 60), Vector2(820, 120)), "LINE_CONTINUE_ASK", 48);
  display.continueYesButton = AddButton("ContinueYes", screen, kCentre, Vector2(-200, -120), Vector2(340, 130), "ContinueYes");
  UiLayout::AddCaption(display.continueYesButton->gameObject(), "LINE_YES", 52, kCaption);
  display.continueNoButton = AddButton("ContinueNo", screen, kCentre, Vector2(200, -120), Vector2(340, 130), "ContinueNo");
  UiLayout::AddCaption(display.continueNoButton->gameObject(), "LINE_NO", 52, kCaption);
}

// A big round button in the middle whose gauge fills with each tap, a "tap!" on it and the
// hint above it.
Button* AddTapButton(const std::string& name, const std::string& gaugeName, const std::string& sprite,
                     const std::string& hintLine, GameObject* canvas) {
  Button* button = AddButton(name, canvas, kCentre, Vector2(0, -60), Vector2(kTapButtonSize, kTapButtonSize), sprite);
  GameObject* object = button->gameObject();
  Image* gauge = AddPicture(UiLayout::Fill(gaugeName, object), sprite + "Gauge");
  gauge->SetFillAmount(0);
  UiLayout::AddCaption(object, "LINE_TAP", 80, kCaption);
  UiLayout::AddLine(Place("Hint", object, kCentre, Vector2(0, kTapButtonSize / 2 + 70), Vector2(kMiddleWidth, 90)),
                    hintLine, 48);
  return button;
}

void AddPause(ArcadeUIManager& display, GameObject* play, GameObject* canvas) {
  Button* pause = AddButton("PauseButton", play, kTopRight, Vector2(-kPauseButtonInset, -kPauseButtonInset),
                            Vector2(kPauseButtonSize, kPauseButtonSize), "PauseButton");
  for (float x : {-14.0f, 14.0f})
    AddPicture(Place("Bar", pause->gameObject(), kCentre, Vector2(x, 0), Vector2(16, 46)), "PauseBar");
  display.pauseButton = pause;
  display.pauseButtonGO = pause->gameObject();

  GameObject* menu = AddModalScreen("PauseMenu_Object", canvas, Vector2(800, 520));
  UiLayout::AddLine(Place("Title", menu, kCentre, Vector2(0, 130), Vector2(700, 110)), "LINE_PAUSE", 80);
  display.resumeButton = AddButton("ResumeButton", menu, kCentre, Vector2(-190, -100), Vector2(320, 130), "ResumeButton");
  UiLayout::AddCaption(display.resumeButton->gameObject(), "LINE_RESUME", 48, kCaption);
  display.abandonButton = AddButton("AbandonButton", menu, kCentre, Vector2(190, -100), Vector2(320, 130), "AbandonButton");
  UiLayout::AddCaption(display.abandonButton->gameObject(), "LINE_ABANDON", 48, kCaption);
}

// A red banner across the middle with warning signs at its ends; hidden until the run is lost.
void AddGameOverWarning(ArcadeUIManager& display, GameObject* canvas) {
  GameObject* warning = Place("WarningGameOver", canvas, kCentre, Vector2(0, 80), Vector2(kMiddleWidth, 200));
  AddPicture(warning, "GameOverBanner");
  for (float x : {-410.0f, 410.0f}) {
    GameObject* sign = Place("Sign", warning, kCentre, Vector2(x, 0), Vector2(130, 130));
    AddPicture(sign, "GameOverSign");
    auto* mark = UiLayout::Fill("Mark", sign)->AddComponent<Text>();
    mark->SetFontSize(84);
    mark->SetColor(Color(0.1f, 0.05f, 0.05f));
    mark->SetText("!");
  }
  UiLayout::AddCaption(warning, "LINE_GAME_OVER", 84, kCaption);
  warning->SetActive(false);
  display.warningGameOverGO = warning;
}

}  // namespace

void Add(ArcadeUIManager& display) {
  GameObject* canvas = UiLayout::AddOverlayCanvas("RunControls")->gameObject();

  // On the playing display (screen 1), gone with it at the end of the run: the pause button and,
  // top right under the chests, the clover (a luckier run) and the life that buys the continue.
  GameObject* play = display.subCanvas.size() > 1 && display.subCanvas[1] ? display.subCanvas[1]->gameObject() : canvas;
  AddPicture(Place("CloverSprite", play, kTopRight, Vector2(-400, -140), Vector2(44, 44)), "HudClover");
  AddPicture(Place("LifeSprite", play, kTopRight, Vector2(-345, -140), Vector2(44, 44)), "HudLife");
  AddPause(display, play, canvas);

  display.iemTapButton = AddTapButton("IEMButton", "GaugeEmpty_IEM", "IEMButton", "LINE_LAST_STAND", canvas);
  display.specialBoostTapButton =
      AddTapButton("SpecialBoostButton_Object", "GaugeEmpty_SpecialBoost", "SpecialBoostButton", "LINE_BOOST", canvas);
  AddContinueOffer(display, canvas);
  AddGameOverWarning(display, canvas);

  // Last, over everything: the white of the escape's end.
  GameObject* white = UiLayout::Fill("WhiteScreen", canvas);
  Image* whiteImage = AddPicture(white, "WhiteScreen");
  whiteImage->SetColor(Color(1, 1, 1, 0));
  white->SetActive(false);
  display.whiteScreenGO = whiteImage;

  GameObject* flames = GameObject::Create("FlamesOnCam");
  auto* ps = flames->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  display.flamesOnCam = ps;
}

}  // namespace RunControlsContent
