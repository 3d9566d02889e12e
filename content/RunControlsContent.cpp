#include "content/RunControlsContent.h"

#include "platform/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "run/ArcadeUIManager.h"

namespace {

// A widget anchored at a fraction of the screen, `size` pixels wide and high.
GameObject* Widget(const char* name, GameObject* parent, float x, float y, float size) {
  GameObject* object = GameObject::Create(name, parent);
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchors(Vector2(x, y), Vector2(x, y));
  rect->SetSizeDelta(Vector2(size, size));
  return object;
}

Button* MakeButton(const char* name, GameObject* parent, float x, float y) {
  GameObject* object = Widget(name, parent, x, y, 120);
  object->AddComponent<Image>()->SetSprite(name);  // drawn by its name's shape
  return object->AddComponent<Button>();
}

// A full-screen holder, hidden until shown.
GameObject* Screen(const char* name, GameObject* canvas) {
  GameObject* screen = GameObject::Create(name, canvas);
  auto* rect = screen->AddComponent<RectTransform>();
  rect->SetAnchors(Vector2(0, 0), Vector2(1, 1));
  screen->SetActive(false);
  return screen;
}

Image* FillImage(GameObject* button) {
  GameObject* fill = Widget("Fill", button, 0.5f, 0.5f, 100);
  auto* image = fill->AddComponent<Image>();
  image->SetRaycastTarget(false);
  image->SetFillAmount(0);
  return image;
}

}  // namespace

void RunControlsContent::Add(ArcadeUIManager& display) {
  GameObject* canvas = GameObject::Create("RunControls");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceOverlay);

  GameObject* continueScreen = Screen("ContinueScreen", canvas);
  display.continueScreenGO = continueScreen;
  display.continueYesButton = MakeButton("ContinueYes", continueScreen, 0.35f, 0.5f);
  display.continueNoButton = MakeButton("ContinueNo", continueScreen, 0.65f, 0.5f);

  Button* iem = MakeButton("IemButton", canvas, 0.5f, 0.5f);
  iem->gameObject()->SetActive(false);
  display.iemButton = iem->gameObject();
  display.iemTapButton = iem;
  display.iemGaugeToFill = FillImage(iem->gameObject());

  Button* booster = MakeButton("SpecialBoostButton", canvas, 0.5f, 0.5f);
  booster->gameObject()->SetActive(false);
  display.specialBoostButton = booster->gameObject();
  display.specialBoostTapButton = booster;
  display.specialBoostGaugeToFill = FillImage(booster->gameObject());

  display.pauseButton = MakeButton("PauseButton", canvas, 0.95f, 0.95f);
  GameObject* pauseScreen = Screen("PauseScreen", canvas);
  display.pauseScreenGO = pauseScreen;
  display.resumeButton = MakeButton("ResumeButton", pauseScreen, 0.35f, 0.5f);
  display.abandonButton = MakeButton("AbandonButton", pauseScreen, 0.65f, 0.5f);

  display.warningGameOverGO = Screen("WarningGameOver", canvas);
  GameObject* white = Screen("WhiteScreen", canvas);
  auto* whiteImage = white->AddComponent<Image>();
  whiteImage->SetRaycastTarget(false);
  whiteImage->SetColor(Color(1, 1, 1, 0));
  display.whiteScreenGO = whiteImage;

  GameObject* clover = Widget("CloverSymbol", canvas, 0.05f, 0.95f, 40);
  clover->SetActive(false);
  display.cloverSymbolGO = clover;
  GameObject* life = Widget("LifeSymbol", canvas, 0.1f, 0.95f, 40);
  life->SetActive(false);
  display.lifeSymbolGO = life;

  GameObject* flames = GameObject::Create("FlamesOnCam");
  auto* ps = flames->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  display.flamesOnCam = ps;
}
