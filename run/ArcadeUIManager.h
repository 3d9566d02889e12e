// The run display. It holds the digit sprites and combo colours the widgets and markers
// read, the ship's health gauge and red screen, the end of the run's screens and controls
// (continue, pulse, booster, pause, warning, white screen, camera flames) with their timers,
// and the return to the hub. The figures, start menu and the rest of the layout are recorded
// calls until the run display is built.
#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Gradient.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class Button;
class GaugeSprite;
class Image;
class ParticleSystem;

class ArcadeUIManager : public Component {
  GAME_COMPONENT(ArcadeUIManager)
public:
  // The run's display: the first one created; a later copy destroys its object.
  static inline Ref<ArcadeUIManager> instance;

  // Sprites of the digits 0 to 9, by digit.
  std::vector<std::string> digitSprites;
  // Marker colours by repeat picks and by kills of the firing sequence.
  Gradient comboGradient;
  // The ship's life.
  Ref<GaugeSprite> healthBarGauge;
  // The low-life overlay.
  Ref<GameObject> redScreenGO;

  void Awake() override;

  // The ship's health gauge shows `percent` (0 to 1).
  void UpdateHealthBar(float percent);
  // Shows or hides the low-life overlay.
  void DisplayRedScreen(bool enableRedScreen);

  // Recorded calls until the run display exists: the elite bonus button `n`, the phase
  // indicator (0 ready, 1 aiming, 2 firing), the firing view's black bands, the pause
  // screen and the ultra-beam gauge.
  void DisplayEliteButton(int n);
  void SwitchPhaseIndicator(int phase);
  void SetBandeNoire(bool shown);
  void DisplayPauseScreen(bool shown);
  void DisplayUltraBeamGauge(bool shown);

  // The figures, the start menu and the screens the run display lays out: recorded calls
  // until it is built; the last values shown are kept below.
  void UpdateScore(int score);
  void UpdateResA(int amount);
  void UpdateComboGraphic(int combo);
  void UpdateDistance(float distance);
  void UpdateUltraBeambar(float fraction);
  void ColorChest(int slot, int rarity);
  void CallDisplayEliteCurrentBonus(const std::string& bonus);
  void DisplayBoostButton(bool shown, int count);
  void LockStartMenuBoost();
  void CloseStartMenu();
  void ChangeScreen(int screen);

  // --- the end of the run ---
  static constexpr const char kIemWindowTask[] = "TimerIEMButtonRoutine";
  static constexpr const char kWarningTask[] = "WarningGameOverAudio";
  static constexpr float kIemWindow = 3;
  static constexpr float kEscapeWindow = 10;

  Ref<GameObject> continueScreenGO;
  Ref<GameObject> iemButton;
  Ref<Image> iemGaugeToFill;
  Ref<GameObject> specialBoostButton;
  Ref<Image> specialBoostGaugeToFill;
  Ref<GameObject> pauseScreenGO;
  Ref<GameObject> warningGameOverGO;
  Ref<Image> whiteScreenGO;
  Ref<ParticleSystem> flamesOnCam;
  Ref<GameObject> cloverSymbolGO;
  Ref<GameObject> lifeSymbolGO;
  // The plain controls, bound to the run controller when it starts.
  Ref<Button> continueYesButton;
  Ref<Button> continueNoButton;
  Ref<Button> iemTapButton;
  Ref<Button> specialBoostTapButton;
  Ref<Button> pauseButton;
  Ref<Button> resumeButton;
  Ref<Button> abandonButton;

  // Binds the controls to the run controller's operations.
  void BindControls(GameObject* controller);
  void DisplayContinueButtons(bool shown);
  void DisplayIemButton(bool shown);
  void FillIemButton(float percent);
  // Starts the pulse's window; with setinactive it stops every running window.
  void TimerIEMButton(bool setinactive);
  Task TimerIEMButtonRoutine();
  void DisplayBoostButtonSpecial(bool shown);
  void FillSpecialBoosterButton(float percent);
  void TimerSpecialBoosterButton();
  Task TimerSpecialBoosterButtonRoutine();
  Task TimerContiueButtonRoutine();
  void DisplayWarningGameOver();
  Task WarningGameOverAudio();
  void ReturnMainMenu(bool skipWait);
  Task ReturnMainMenuRoutine(bool skipWaitRoutine);
  Task WhiteScreenDisplay(bool isAppearing);
  void CallWhiteScreenDisplay(bool isAppearing);
  void CallFlamesOnCamera();
  Task FlamesOnCameraBurnBigger();
  void CallStopFlamesOnCamera();
  void DisplayCloverSymbol(bool shown);
  void DisplayLifeSymbol(bool shown);
  // --- the ultra-beam button (ArcadeUIManagerUltraBeam.cpp) ---
  // A plain control, hidden until the special gauge is full.
  Ref<Button> ultraBeamButton;
  void DisplayUltraBeamButton(bool isActive);
  void InteractUltraBeamButton(bool isInteractable);
  // The gauge is full: the button shows, not interactable while the drones' beam runs.
  void UltraBeamGaugeFull();
  // The button's press: one special attack counted, the drones' beam, the gauge emptied,
  // the button hidden.
  void OnClickUltraBeam();

  // The state the last switches left, for whoever looks at the run.
  int shownScore = 0;
  int shownResA = 0;
  int shownCombo = 0;
  float shownDistance = 0;
  float shownUltraBeam = 0;
  int screen = 0;
  int phaseIndicator = 0;
  bool bandeNoire = false;
  bool pauseScreenShown = false;
};
