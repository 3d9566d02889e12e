// The run display's end of the run: the continue, pulse and booster controls with their
// windows, the pause controls, the game-over warning, the white screen and the camera flames.
#include <string>

#include "core/AudioManager.h"
#include "core/CameraScript.h"
#include "platform/Color.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "run/ArcadeGameManager.h"
#include "run/ArcadeUIManager.h"

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}
// A control that was not assigned is skipped and the others still bind. The operation is passed by
// name, so renaming it on the controller means changing the text here too.
void Bind(const Ref<Button>& button, GameObject* controller, const char* operation, OpArg argument = {}) {
  if (Button* b = button.get()) b->onClick.AddBound(controller, operation, std::move(argument));
}
ArcadeGameManager* Run() { return ArcadeGameManager::instance.get(); }
// Does nothing without a main camera or without a CameraScript on it.
void SetCameraBool(const char* name, bool value) {
  GameObject* camera = GameObject::MainCamera();
  if (CameraScript* script = camera ? camera->GetComponent<CameraScript>() : nullptr) script->AnimSetBool(name, value);
}
}  // namespace

void ArcadeUIManager::BindControls(GameObject* controller) {
  // Yes and No run the same operation and differ only in the argument, true to continue and false
  // to refuse.
  Bind(continueYesButton, controller, "ContinueButtonOnClick", true);
  Bind(continueNoButton, controller, "ContinueButtonOnClick", false);
  Bind(iemTapButton, controller, "IEMButtonOnClick");
  Bind(specialBoostTapButton, controller, "SpecialBoosterButtonOnClick");
  Bind(pauseButton, controller, "PausePhase");
  Bind(resumeButton, controller, "ResumePhase");
  Bind(abandonButton, controller, "OnAbandonClick");
  // Each in-run boost sends the ship off at boost speed until the level's "StopBoost".
  for (const Ref<GameObject>& boost : boostButtons)
    if (Button* button = boost ? boost->GetComponent<Button>() : nullptr)
      button->onClick.AddBound(controller, "BoostEffect", true);
  // Each elite bonus button grants its bonus; the controller hides the pressed button's holder.
  for (size_t i = 0; i < EliteButtonBonus.size(); ++i)
    if (GameObject* holder = EliteButtonBonus[i].get(); holder && holder->childCount() > 0)
      if (Button* button = holder->GetChild(0)->GetComponent<Button>())
        button->onClick.AddBound(controller, "CallEliteBonus", OpArg(EliteBonusName(static_cast<int>(i))));
}

void ArcadeUIManager::DisplayContinueButtons(bool shown) { Show(continueScreenGO, shown); }
void ArcadeUIManager::DisplayIemButton(bool shown) { Show(iemButton, shown); }
void ArcadeUIManager::FillIemButton(float percent) {
  if (Image* fill = iemGaugeToFill.get()) fill->SetFillAmount(percent);
}
void ArcadeUIManager::DisplayBoostButtonSpecial(bool shown) { Show(specialBoostButton, shown); }
void ArcadeUIManager::FillSpecialBoosterButton(float percent) {
  if (Image* fill = specialBoostGaugeToFill.get()) fill->SetFillAmount(percent);
}

void ArcadeUIManager::TimerIEMButton(bool setinactive) {
  // The routine begins with its wait, so when setinactive stops the task on the next line, none of
  // the window's closing steps has run.
  StartTask(kIemWindowTask, TimerIEMButtonRoutine());
  if (setinactive) StopTask(kIemWindowTask);
}

Task ArcadeUIManager::TimerIEMButtonRoutine() {
  // Counted in real seconds, so the window lasts the same three seconds even while game time is
  // slowed or stopped.
  co_await WaitRealSeconds(kIemWindow);
  DisplayIemButton(false);
  SetCameraBool("IEMPhaseStart", false);
  // Normal speed and the 0.02 second step are back before EndGame runs, so the end of the run does
  // not play at the window's time scale.
  Time::SetTimeScaleAndStep(1.0f, 0.02f);
  if (ArcadeGameManager* run = Run()) run->EndGame(true, false, false);
}

void ArcadeUIManager::TimerSpecialBoosterButton() { StartTask(TimerSpecialBoosterButtonRoutine()); }

Task ArcadeUIManager::TimerSpecialBoosterButtonRoutine() {
  // Also in real time. When the window runs out unanswered, the button goes and the controller is
  // told false.
  co_await WaitRealSeconds(kEscapeWindow);
  DisplayBoostButtonSpecial(false);
  if (ArcadeGameManager* run = Run()) run->SpecialBoostEffect(false);
}

// Letting the three seconds pass hides the continue screen and hands over to the controller's
// IEMEndGame.
Task ArcadeUIManager::TimerContiueButtonRoutine() {
  co_await WaitRealSeconds(3.0f);
  DisplayContinueButtons(false);
  if (ArcadeGameManager* run = Run()) run->IEMEndGame();
}

void ArcadeUIManager::DisplayWarningGameOver() { Show(warningGameOverGO, true); }

Task ArcadeUIManager::WarningGameOverAudio() {
  co_await WaitSeconds(0.15f);
  // The loop has no end of its own: the alarm repeats every 0.67 seconds until the task is stopped
  // from outside.
  for (;;) {
    AudioManager::Play("WallAlarm");
    co_await WaitSeconds(0.67f);
  }
}

void ArcadeUIManager::ReturnMainMenu(bool skipWait) { StartTask(ReturnMainMenuRoutine(skipWait)); }

Task ArcadeUIManager::ReturnMainMenuRoutine(bool skipWaitRoutine) {
  // Skipping shortens the wait from five seconds to one; it does not remove it.
  co_await WaitSeconds(skipWaitRoutine ? 1.0f : 5.0f);
  // The run's data is cleared before the load, because loading in Single mode replaces the current
  // scene and the controller may go with it.
  if (ArcadeGameManager* run = Run()) run->ClearDataFromGame();
  SceneManager::LoadScene("IdleScene", LoadSceneMode::Single);
}

void ArcadeUIManager::CallWhiteScreenDisplay(bool isAppearing) { StartTask(WhiteScreenDisplay(isAppearing)); }

// Fades the white image in or out over about a second, between waits, and then tells the
// controller how to go on. Fading in ends with the flames stopped and SpecialBoostEffect(false),
// fading out with EndGame.
Task ArcadeUIManager::WhiteScreenDisplay(bool isAppearing) {
  ChangeScreen(0);
  Image* white = whiteScreenGO.get();
  if (white) white->gameObject()->SetActive(true);
  co_await NextFrame();
  // Twenty steps of 0.05 between the ends; counted in steps so that no rounding adds one.
  constexpr int kSteps = 20;
  if (isAppearing) {
    co_await WaitSeconds(1.0f);
    for (int i = 1; i <= kSteps; ++i) {
      // Opacity rises from 0.05 at step 1 to exactly 1 at step 20. The image is fetched again at
      // each step because it may be gone after a wait.
      if (Image* w = whiteScreenGO.get()) w->SetColor(Color(1, 1, 1, static_cast<float>(i) / kSteps));
      co_await WaitSeconds(0.05f);
    }
    CallStopFlamesOnCamera();
    if (ArcadeGameManager* run = Run()) run->SpecialBoostEffect(false);
  } else {
    co_await WaitSeconds(2.0f);
    // Starts at 19, so the first step already drops to 0.95 and the last one reaches 0.
    for (int i = kSteps - 1; i >= 0; --i) {
      if (Image* w = whiteScreenGO.get()) w->SetColor(Color(1, 1, 1, static_cast<float>(i) / kSteps));
      co_await WaitSeconds(0.05f);
    }
    co_await WaitSeconds(2.0f);
    if (ArcadeGameManager* run = Run()) run->EndGame(false, true, false);
  }
}

void ArcadeUIManager::CallFlamesOnCamera() {
  // The flames start at once with their present lifetime; the task started below makes them grow
  // later.
  if (ParticleSystem* flames = flamesOnCam.get()) flames->Play();
  StartTask("FlamesOnCameraBurnBigger", FlamesOnCameraBurnBigger());
}

Task ArcadeUIManager::FlamesOnCameraBurnBigger() {
  co_await WaitSeconds(10.0f);
  // Each pair is the lower and upper bound of a particle's lifetime in seconds, so the flames get
  // longer from step to step.
  const MinMaxCurve steps[] = {{0.01f, 1.5f}, {0.51f, 2.0f}, {1.01f, 2.5f}, {2.0f, 4.0f}};
  for (size_t i = 0; i < 4; ++i) {
    if (ParticleSystem* flames = flamesOnCam.get()) flames->main.startLifetime = steps[i];
    // Steps fall at 10, 10.5, 11 and 11.5 seconds; nothing is left to wait for after the last.
    if (i < 3) co_await WaitSeconds(0.5f);
  }
}

void ArcadeUIManager::CallStopFlamesOnCamera() {
  // The growth task is stopped too, since it could otherwise still change the lifetime after the
  // flames are out.
  StopTask("FlamesOnCameraBurnBigger");
  if (ParticleSystem* flames = flamesOnCam.get()) {
    flames->Stop();
    // Stop ends the emission, and Clear removes the particles still alive, so the flames vanish at
    // once instead of burning down.
    flames->Clear();
  }
}
