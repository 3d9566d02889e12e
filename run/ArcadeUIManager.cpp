#include "run/ArcadeUIManager.h"

#include <string>

#include "core/AudioManager.h"
#include "core/GaugeSprite.h"
#include "core/NotBuiltYet.h"
#include "core/CameraScript.h"
#include "platform/Color.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "run/ArcadeGameManager.h"
#include "run/StartMenu.h"
#include "platform/Singleton.h"

void ArcadeUIManager::Awake() { ClaimSingleton(instance, this); }

void ArcadeUIManager::UpdateHealthBar(float percent) {
  if (GaugeSprite* gauge = healthBarGauge.get()) gauge->UpdateGauge(percent, 1);
}

void ArcadeUIManager::DisplayRedScreen(bool enableRedScreen) {
  Log::Info("Red Screen:", enableRedScreen ? "True" : "False");
  if (GameObject* red = redScreenGO.get()) red->SetActive(enableRedScreen);
}

namespace {
constexpr const char* kWhat = "ArcadeUIManager (run display)";
std::string Flag(const char* call, bool on) { return std::string(call) + (on ? "(true)" : "(false)"); }
}  // namespace

void ArcadeUIManager::DisplayEliteButton(int n) {
  NotBuiltYet::Call("DisplayEliteButton(" + std::to_string(n) + ")", "ArcadeUIManager.DisplayEliteButton (run display)");
}

void ArcadeUIManager::SwitchPhaseIndicator(int phase) {
  phaseIndicator = phase;
  NotBuiltYet::Call("SwitchPhaseIndicator(" + std::to_string(phase) + ")", kWhat);
}

void ArcadeUIManager::SetBandeNoire(bool shown) {
  bandeNoire = shown;
  NotBuiltYet::Call(Flag("SetBandeNoire", shown), kWhat);
}

void ArcadeUIManager::DisplayPauseScreen(bool shown) {
  pauseScreenShown = shown;
  if (GameObject* pause = pauseScreenGO.get()) pause->SetActive(shown);
  if (shown) AudioManager::Play("ContinueMenu");
}

void ArcadeUIManager::DisplayUltraBeamGauge(bool shown) { NotBuiltYet::Call(Flag("DisplayUltraBeamGauge", shown), kWhat); }

// --- figures and the start menu (recorded until the run display is built) --------------------------

void ArcadeUIManager::UpdateScore(int score) {
  shownScore = score;
  NotBuiltYet::Call("UpdateScore", kWhat);
}
void ArcadeUIManager::UpdateResA(int amount) {
  shownResA = amount;
  NotBuiltYet::Call("UpdateResA", kWhat);
}
void ArcadeUIManager::UpdateComboGraphic(int combo) {
  shownCombo = combo;
  NotBuiltYet::Call("UpdateComboGraphic", kWhat);
}
void ArcadeUIManager::UpdateDistance(float distance) {
  shownDistance = distance;
  NotBuiltYet::Call("UpdateDistance", kWhat);
}
void ArcadeUIManager::UpdateUltraBeambar(float fraction) {
  shownUltraBeam = fraction;
  NotBuiltYet::Call("UpdateUltraBeambar", kWhat);
  // A full gauge offers the drones' beam.
  if (fraction >= 1) UltraBeamGaugeFull();
}
void ArcadeUIManager::ColorChest(int slot, int rarity) {
  NotBuiltYet::Call("ColorChest(" + std::to_string(slot) + "," + std::to_string(rarity) + ")", kWhat);
}
void ArcadeUIManager::CallDisplayEliteCurrentBonus(const std::string& bonus) {
  NotBuiltYet::Call("CallDisplayEliteCurrentBonus(" + bonus + ")", kWhat);
}
void ArcadeUIManager::DisplayBoostButton(bool shown, int count) {
  NotBuiltYet::Call(std::string("DisplayBoostButton(") + (shown ? "true," : "false,") + std::to_string(count) + ")", kWhat);
}
void ArcadeUIManager::LockStartMenuBoost() {
  StartMenu* menu = StartMenu::instance.get();
  GameObject* boost = menu ? menu->boostButton.get() : nullptr;
  if (Button* button = boost ? boost->GetComponent<Button>() : nullptr) button->SetInteractable(false);
}
void ArcadeUIManager::CloseStartMenu() {
  StartMenu* menu = StartMenu::instance.get();
  if (GameObject* panel = menu ? menu->menuPanel.get() : nullptr) panel->SetActive(false);
}
void ArcadeUIManager::ChangeScreen(int newScreen) {
  screen = newScreen;
  NotBuiltYet::Call("ChangeScreen(" + std::to_string(newScreen) + ")", kWhat);
}

// --- the end of the run's screens and controls -----------------------------------------------------

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}
void Bind(const Ref<Button>& button, GameObject* controller, const char* operation, OpArg argument = {}) {
  if (Button* b = button.get()) b->onClick.AddBound(controller, operation, std::move(argument));
}
ArcadeGameManager* Run() { return ArcadeGameManager::instance.get(); }
void SetCameraBool(const char* name, bool value) {
  GameObject* camera = GameObject::MainCamera();
  if (CameraScript* script = camera ? camera->GetComponent<CameraScript>() : nullptr) script->AnimSetBool(name, value);
}
}  // namespace

void ArcadeUIManager::BindControls(GameObject* controller) {
  Bind(continueYesButton, controller, "ContinueButtonOnClick", true);
  Bind(continueNoButton, controller, "ContinueButtonOnClick", false);
  Bind(iemTapButton, controller, "IEMButtonOnClick");
  Bind(specialBoostTapButton, controller, "SpecialBoosterButtonOnClick");
  Bind(pauseButton, controller, "PausePhase");
  Bind(resumeButton, controller, "ResumePhase");
  Bind(abandonButton, controller, "OnAbandonClick");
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
void ArcadeUIManager::DisplayCloverSymbol(bool shown) { Show(cloverSymbolGO, shown); }
void ArcadeUIManager::DisplayLifeSymbol(bool shown) { Show(lifeSymbolGO, shown); }

void ArcadeUIManager::TimerIEMButton(bool setinactive) {
  StartTask(kIemWindowTask, TimerIEMButtonRoutine());
  if (setinactive) StopTask(kIemWindowTask);
}

Task ArcadeUIManager::TimerIEMButtonRoutine() {
  co_await WaitRealSeconds(kIemWindow);
  DisplayIemButton(false);
  SetCameraBool("IEMPhaseStart", false);
  Time::SetTimeScaleAndStep(1.0f, 0.02f);
  if (ArcadeGameManager* run = Run()) run->EndGame(true, false, false);
}

void ArcadeUIManager::TimerSpecialBoosterButton() { StartTask(TimerSpecialBoosterButtonRoutine()); }

Task ArcadeUIManager::TimerSpecialBoosterButtonRoutine() {
  co_await WaitRealSeconds(kEscapeWindow);
  DisplayBoostButtonSpecial(false);
  if (ArcadeGameManager* run = Run()) run->SpecialBoostEffect(false);
}

Task ArcadeUIManager::TimerContiueButtonRoutine() {
  co_await WaitRealSeconds(3.0f);
  DisplayContinueButtons(false);
  if (ArcadeGameManager* run = Run()) run->IEMEndGame();
}

void ArcadeUIManager::DisplayWarningGameOver() { Show(warningGameOverGO, true); }

Task ArcadeUIManager::WarningGameOverAudio() {
  co_await WaitSeconds(0.15f);
  for (;;) {
    AudioManager::Play("WallAlarm");
    co_await WaitSeconds(0.67f);
  }
}

void ArcadeUIManager::ReturnMainMenu(bool skipWait) { StartTask(ReturnMainMenuRoutine(skipWait)); }

Task ArcadeUIManager::ReturnMainMenuRoutine(bool skipWaitRoutine) {
  co_await WaitSeconds(skipWaitRoutine ? 1.0f : 5.0f);
  if (ArcadeGameManager* run = Run()) run->ClearDataFromGame();
  SceneManager::LoadScene("IdleScene", LoadSceneMode::Single);
}

void ArcadeUIManager::CallWhiteScreenDisplay(bool isAppearing) { StartTask(WhiteScreenDisplay(isAppearing)); }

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
      if (Image* w = whiteScreenGO.get()) w->SetColor(Color(1, 1, 1, static_cast<float>(i) / kSteps));
      co_await WaitSeconds(0.05f);
    }
    CallStopFlamesOnCamera();
    if (ArcadeGameManager* run = Run()) run->SpecialBoostEffect(false);
  } else {
    co_await WaitSeconds(2.0f);
    for (int i = kSteps - 1; i >= 0; --i) {
      if (Image* w = whiteScreenGO.get()) w->SetColor(Color(1, 1, 1, static_cast<float>(i) / kSteps));
      co_await WaitSeconds(0.05f);
    }
    co_await WaitSeconds(2.0f);
    if (ArcadeGameManager* run = Run()) run->EndGame(false, true, false);
  }
}

void ArcadeUIManager::CallFlamesOnCamera() {
  if (ParticleSystem* flames = flamesOnCam.get()) flames->Play();
  StartTask("FlamesOnCameraBurnBigger", FlamesOnCameraBurnBigger());
}

Task ArcadeUIManager::FlamesOnCameraBurnBigger() {
  co_await WaitSeconds(10.0f);
  const MinMaxCurve steps[] = {{0.01f, 1.5f}, {0.51f, 2.0f}, {1.01f, 2.5f}, {2.0f, 4.0f}};
  for (size_t i = 0; i < 4; ++i) {
    if (ParticleSystem* flames = flamesOnCam.get()) flames->main.startLifetime = steps[i];
    if (i < 3) co_await WaitSeconds(0.5f);
  }
}

void ArcadeUIManager::CallStopFlamesOnCamera() {
  StopTask("FlamesOnCameraBurnBigger");
  if (ParticleSystem* flames = flamesOnCam.get()) {
    flames->Stop();
    flames->Clear();
  }
}
