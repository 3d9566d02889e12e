// The run display: every element on screen during a run (counters, gauges, phase indicator,
// chests, elite bonus buttons and slots, banners, warnings, boost buttons) and the end of the
// run's screens and controls (continue, pulse, booster, pause, white screen, camera flames).
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Gradient.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class Animator;
class Button;
class Canvas;
class DigitSprite;
class GaugeSprite;
class Image;
class ParticleSystem;
class Ship_Behaviour;
class Text;

class ArcadeUIManager : public Component {
  GAME_COMPONENT(ArcadeUIManager)
public:
  // The run's display: the first one created; a later copy destroys its object.
  static inline Ref<ArcadeUIManager> instance;

  // Icon index of the elite bonuses shown in a slot, and the number of each elite button.
  static int BonusIconIndex(const std::string& bonus);
  static int EliteButtonNumber(const std::string& bonus);
  // The bonus of elite button `number`; "" out of range.
  static std::string EliteBonusName(int number);
  // The digits of `points`, at most 3 (the score counter's "NumberCount").
  static int NumberCount(int points);

  // --- counters and gauges ---
  Ref<DigitSprite> scoreObjectDigit;
  Ref<DigitSprite> comboObjectDigit;
  Ref<DigitSprite> ResAObjectDigit;
  Ref<DigitSprite> distanceObjectDigit;
  // Sprites of the digits 0 to 9, by digit.
  std::vector<std::string> digitSprites;
  Ref<GaugeSprite> healthBarGauge;
  Ref<GaugeSprite> ultraBeamGauge;

  // --- buttons ---
  Ref<GameObject> boostButton;
  std::vector<Ref<GameObject>> boostButtons;
  Ref<GameObject> specialBoostButton;
  Ref<GameObject> iemButton;
  // A plain control, hidden until the special gauge is full.
  Ref<Button> ultraBeamButton;
  Ref<GameObject> pauseButtonGO;
  Ref<Image> iemGaugeToFill;
  Ref<Image> specialBoostGaugeToFill;

  // --- screens and overlays ---
  std::vector<Ref<Canvas>> subCanvas;
  Ref<GameObject> bandeNoireGO;
  Ref<GameObject> continueScreenGO;
  Ref<GameObject> pauseScreenGO;
  Ref<GameObject> warningGO;
  Ref<GameObject> warningGameOverGO;
  Ref<Image> whiteScreenGO;
  Ref<GameObject> redScreenGO;
  Ref<ParticleSystem> flamesOnCam;
  Ref<GameObject> cloverSymbolGO;
  Ref<GameObject> lifeSymbolGO;
  Ref<GameObject> comboTimer;

  // --- phase indicator: ready, aiming, firing ---
  Ref<Text> phaseIndicText;
  std::array<Ref<Animator>, 3> indicGOs;
  std::array<std::string, 3> indicLine;

  // --- chests: entries 0 to 3 by rarity, entry 4 the empty slot ---
  std::vector<Ref<GameObject>> chestsIconsToColor;
  std::vector<Color> chestsIconsColor;

  // --- combo look ---
  std::array<Color, 4> comboColors{Color::white(), Color::white(), Color::white(), Color::white()};
  // Marker colours by repeat picks and by kills of the firing sequence.
  Gradient comboGradient;

  // --- elite bonuses ---
  // By number: each holds its pressable button (child 0) and its glow (child 1).
  std::vector<Ref<GameObject>> EliteButtonBonus;
  // Each button's hide timer, by button number.
  std::vector<TaskHandle> routineButtonElite;
  Ref<GameObject> currentBonusUI;
  Ref<GameObject> currentBonusUI2;
  bool bonus1alreadyRunning = false;
  std::vector<std::string> listOfBonusIcons;
  Ref<GameObject> currentBonusTextGOParent;
  Ref<GameObject> currentBonusTextGO;
  std::vector<std::string> listOfBonusTextSprite;
  // The text code of each bonus's name, by the same index: the banner and the slot say it.
  std::vector<std::string> listOfBonusTextCodes;

  // --- banners ---
  Ref<GameObject> BiomeTextBarGO;
  Ref<Text> BiomeTextBarText;
  Ref<GameObject> MissionStartGO;

  // --- others ---
  Ref<GameObject> healthBarTemplate;

  void Awake() override;
  // The start sequence: screens, found objects, everything hidden but the playing display.
  void Start() override;
  // Each frame: `UpdateProgressBar`.
  void Update() override;
  // The run's progress bar draws nothing: this only looks whether the ship manager and the
  // level generator it would read are there (true when both are).
  bool UpdateProgressBar() const;

  void ChangeScreen(int index);
  // 0 ready, 1 aiming, 2 firing; any other value hides the indicator.
  void SwitchPhaseIndicator(int phaseType);
  void DisplayIndic(bool state);
  void SetBandeNoire(bool state);

  void UpdateScore(int points);
  void UpdateResA(int amount);
  // Shows the whole units of `distance`.
  void UpdateDistance(float distance);
  // The combo counter's look for a combo of `combo`.
  void UpdateComboGraphic(int combo);
  void UpdateUltraBeambar(float percent);
  void DisplayUltraBeamGauge(bool state);
  void ColorChest(int chestIndex, int chestRarity);
  void InitialChestColors();

  // The ship's health gauge shows `percent` (0 to 1).
  void UpdateHealthBar(float percent);
  // Shows or hides the low-life overlay.
  void DisplayRedScreen(bool enableRedScreen);
  void DisplayPauseScreen(bool shown);
  void DisplayCloverSymbol(bool shown);
  void DisplayLifeSymbol(bool shown);
  void DisplayComboTimer(bool shouldBeDisplayed);
  void DisplayDuringStart(bool state);
  void DisplayBoostButton(bool isActive, int numberOfButtons);
  // The start menu's boost is taken: its button locks, the menu closes.
  // The run's start menu; desc is not shown.
  void DisplayStartMenu(const std::string& desc, int numberOfBoost);
  void LockStartMenuBoost();
  void CloseStartMenu();

  // --- elite bonuses (ArcadeUIManagerElite.cpp) ---
  void DisplayEliteButton(int number);
  void HideEliteBoostButton();
  void DisableButton(GameObject*) {}
  void CallDisplayEliteCurrentBonus(const std::string& bonusToCall);
  Task ButtonEliteRoutine(int number);
  Task SlotRoutine(int index);
  Task BannerRoutine(int index);
  // Writes the name of bonus `index` into the first label under `holder`.
  void SayBonusName(GameObject* holder, int index) const;

  // --- banners and warnings (ArcadeUIManagerElite.cpp) ---
  void CallWarningUI();
  void CallDisplayBiomeName(const std::string& biomeNameToDisplay);
  void CallDisplayStartMission();
  Task WarningUIRoutine();
  Task DisplayMissionStart();
  Task DisplayBiomeName();

  // An enemy's first damage: a bar from the template follows it.
  void AssignHealthBar(Ship_Behaviour* enemyToAssign);

  // --- the end of the run (ArcadeUIManagerEnd.cpp) ---
  static constexpr const char kIemWindowTask[] = "TimerIEMButtonRoutine";
  static constexpr const char kWarningTask[] = "WarningGameOverAudio";
  static constexpr float kIemWindow = 3;
  static constexpr float kEscapeWindow = 10;

  // The controls, bound to the run controller when it starts.
  Ref<Button> continueYesButton;
  Ref<Button> continueNoButton;
  Ref<Button> iemTapButton;
  Ref<Button> specialBoostTapButton;
  Ref<Button> pauseButton;
  Ref<Button> resumeButton;
  Ref<Button> abandonButton;

  // Binds the controls, the in-run boosts and the elite bonus buttons to the run controller's operations.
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

  // --- the ultra-beam button (ArcadeUIManagerUltraBeam.cpp) ---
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

private:
  // The slot that each slot routine holds, by slot (1 or 2): the id of its owner.
  std::array<uint64_t, 3> slotOwner_{};
  uint64_t nextSlotOwner_ = 0;
};
