// The run controller of "ArcadeScene": the run's phase, the touch loop (a touch on a pickup
// collects it, any other starts an aim in slowed time), the firing over the picked targets in
// turn, pause and resume, the ship's launch and the phase changes other parts ask for. Its
// score, combo, gauges and pickups are in ArcadeScore.cpp, the end of the run in ArcadeEnd.cpp.
#pragma once
#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/Vector2.h"
#include "platform/physics/ContactFilter2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RaycastHit2D.h"

class ParticleSystem;
class Ship_Behaviour;

class ArcadeGameManager : public Component {
  GAME_COMPONENT(ArcadeGameManager)
public:
  static constexpr const char kLauncherTask[] = "GameLauncher";
  // Game seconds each target is fired at, in steps of kFiringStep.
  static constexpr float kTargetSeconds = 0.5f;
  static constexpr float kFiringStep = 0.05f;
  // Targets further across the track than this are not fired at.
  static constexpr float kTargetBand = 7;
  static constexpr float kTouchDistance = 20;

  // The current run controller; a later copy destroys its own object.
  static inline Ref<ArcadeGameManager> instance;
  // The target markers' scale: 401 / the screen's dots per inch, held to 0.6..2.
  static inline float screenDPIMultiplicator = 1;
  // The run's chest slots, -1 for empty.
  static inline std::array<int, 5> chestLootArray{-1, -1, -1, -1, -1};

  // 0 start, 1 play, 2 continue offer, 3 last stand or escape, 4 ended, 5 paused.
  int gamePhase = 0;
  // The phase the pause interrupted.
  int previousGamePhase = 0;
  // An aim runs (its finger is still down).
  bool selectPhase = false;
  // A firing sequence runs.
  bool shootPhase = false;
  // Position in the shoot order of the target fired at; -1 before the first.
  int currentTargetIndex = -1;
  bool playerCanShoot = true;
  bool playerHasNoDrones = false;
  // Its layer mask: the layers a new touch is tested against for a pickup.
  ContactFilter2D contactFilter;
  // The numbered target marker.
  Ref<GameObject> targetObject;
  Vector2 lastEnemyKilledPos;
  bool isSpecialBeaming = false;
  float clickToIncrease = 0;
  // The continue was offered in this run.
  bool hasCheckedContinue = false;
  float SpecialGaugeMax = 60;
  // Templates spawned by the elite bonuses "Shield" and "Bomb".
  Ref<GameObject> eliteShieldObject;
  Ref<GameObject> eliteBombObject;

  // --- score, combo, gauges and pickups ---
  static constexpr const char kComboTimerTask[] = "ComboTimer";
  static constexpr const char kDistanceTask[] = "DistanceUpdate";
  static constexpr const char kGaugeTask[] = "GaugeRecharge";
  static constexpr const char kFullRegenTask[] = "RoutineFullSpecialRegen";
  static constexpr int kMaxCombo = 99;
  // A jump of this many units or more within one distance step is not counted.
  static constexpr float kDistanceJump = 20;
  static constexpr float kDistanceStep = 2;
  static constexpr float kGaugeStep = 0.1f;
  static constexpr int kFullRegenSteps = 50;

  int gameScore = 0;
  int resourceACollected = 0;
  int resourceBCollected = 0;
  int combo = 0;
  float gameDistance = 0;
  float SpecialGaugeCurrent = 0;
  // Spawned by an elite's chain kill and by a critical kill.
  Ref<GameObject> eliteChainBurstObject;
  Ref<GameObject> critBurstObject;
  // The diagnostic damage counter.
  static inline float damageTotal = 0;
  static inline float secondsTotal = 0;

  // --- end of the run ---
  static constexpr const char kIemWindowTask[] = "TimerIEMButtonRoutine";
  static constexpr const char kFinalExplosionTask[] = "FinalExplosionAudio";
  static constexpr int kIemTaps = 10;
  static constexpr int kEscapeTaps = 30;
  // The pulse of the last stand.
  Ref<GameObject> iemObject;
  // The reactor effect of the escape: its template, then the spawned instance.
  Ref<GameObject> endGameReactorParent;
  std::array<Ref<ParticleSystem>, 3> endGameReactorsPS;
  // The results carrier's template.
  Ref<GameObject> DataStorer;
  bool isBoosting = false;
  bool isSpecialBoosting = false;
  bool bossKilled = false;
  bool specialBoostSuccessful = false;
  // How the run ended, for the hand-off's log line: noted by the first end that knows it.
  std::string endReason;

  void Awake() override;
  // The start values.
  void Start() override;
  // The touch loop.
  void Update() override;
  // The scene is left: no marker outlives it.
  void OnDestroy() override;

  // Begins an aim for a finger (phase 1 only).
  void StartShootPhase(int touchID);
  // Ends an aim under way at once, as lifting its finger would (a tutorial panel stops the
  // run first); nothing without one.
  void EndAim();
  // The aim: probes under the finger every frame until it is lifted, then the release.
  Task PlayerSelectTarget(int touchID);
  // The next live target of the shoot order, or the end of the firing sequence.
  void SelectShootTarget();
  // Every turret fires at one target (nothing in phase 4).
  void ShootTarget(Ship_Behaviour* targetShip);
  // Fires at one target for at most switchTime game seconds.
  Task TimerSwitchTarget(Ref<Ship_Behaviour> currentTarget, float switchTime);
  void EndShootPhase();
  void StopShoot(bool endPhase);
  void ResetCurrentPhaseVar();
  void ResetWeaponVariables();
  static bool TargetHeigth(float yTarget) { return yTarget >= -kTargetBand && yTarget <= kTargetBand; }

  void CallGameLauncher();
  // The ship's launch: sounds, camera follow and zoom, entry animation, velocity (2, 0).
  Task GameLauncher();
  void StartPlayerMovement();
  void CheckIfPlayerHasDrones();
  bool CallCheckIfPlayerHasDrones() const { return !playerHasNoDrones; }

  // Bound to the run display's pause and resume controls.
  void PausePhase();
  void ResumePhase();
  // Sets the phase; entering play also lets the player shoot.
  void GamePhaseSelect(int phaseNumber);

  // The end of the ship's full-health refill: play again at time 1 (only the phase to come
  // back to while paused; nothing once the run has ended).
  void ResumeAfterRefill();

  // --- score, combo, gauges and pickups (ArcadeScore.cpp) ---
  // A kill's or a drop's points (times the combo) and currency A (doubled by a clover).
  void IncreaseGameScore(int points, int resourceA);
  // A kill raises the combo and restarts its timer; reset closes it.
  void IncreaseCombo(bool reset);
  // Closes the combo 1 s of game time after the last kill.
  Task ComboTimer();
  void CallDistanceUpdate();
  Task DistanceUpdate();
  void CallGaugeRecharge(bool callRoutine);
  Task GaugeRecharge();
  void IncreaseSpecialCharge(float numberOfCharge, bool reset);
  // The elite bonus "Special": the gauge fills in 50 steps of real time.
  void CallRoutineFullSpecialRegen();
  Task RoutineFullSpecialRegen();
  // A chest of that rarity takes the worst slot below it, the first of equals.
  void StockChest(int newChestRarity);
  // A health globe jumps from spawnPos (null: the last kill) with the heart's combo text.
  void SpawnHeart(int heartNb, GameObject* spawnPos);
  // Bound to the elite bonus buttons (phase 1 only).
  void CallEliteBonus(const std::string& typeOfBonus);
  void EnemyChainBurstInstantiate(const Vector2& position);
  void EnemyCritBurstInstantiate(const Vector2& position);
  // Diagnostics of the damage dealt per second.
  void CallDpsCalculation();
  Task DamagePerSecondCalculation();
  void DamagePerSecondDivision();
  static void TotalDamageAddition(float damageToAdd) { damageTotal += damageToAdd; }

  // --- end of the run (ArcadeEnd.cpp) ---
  void CheckClover();
  void CheckLife();
  // The start menu's classic start (negative) and zone boosts; nothing above zone 8.
  void BoostButtonOnClick(int zoneToBoost);
  void BoostEffect(bool state);
  bool IsBoosting() const { return isBoosting; }
  void SetIsBoosting(bool value) { isBoosting = value; }
  bool IsSpecialBoosting() const { return isSpecialBoosting; }
  void SetIsSpecialBoosting(bool value) { isSpecialBoosting = value; }
  // The ship's life reached 0: the one continue when a bonus life remains, else the last stand.
  void CheckContinue();
  // Phase 2, the game frozen while the continue is offered.
  void ContinuePhase();
  void ContinueButtonOnClick(bool shouldContinue);
  // The last stand: phase 3, the ship out of reach, time slowed to a fifth, 3 s of real
  // time to tap the pulse ten times.
  void IEMEndGame();
  void IEMButtonOnClick();
  // The boss escape: 10 s of real time to tap the booster thirty times.
  void SpecialBoosterEndGame();
  void SpecialBoosterButtonOnClick();
  void SpecialBoostEffect(bool state);
  Task DelayedEndGame();
  Task FinalExplosionAudio();
  void OnAbandonClick();
  // Ends the run once (phase 4) and starts the return to the hub.
  void EndGame(bool shouldDisplayWarning, bool shouldPlayVictory, bool skipBegining);
  void ClearDataFromGame();
  // Notes how the run ends unless an earlier end already did.
  void NoteEndReason(const char* reason);
  // Game time of the controller's start.
  double runStartTime() const { return startTime_; }
  // The one log line of the hand-off: "Run results: key=value ...".
  std::string ResultsLine();

  // The marker scale for a screen of `dpi` dots per inch (unknown, 0 or less: 2).
  static float DpiMultiplier(float dpi);

private:
  void HandleBeganTouch(int fingerId, const Vector2& position);
  void Release();
  void SetCameraBool(const char* name, bool value);
  void SetLookAt(Ship_Behaviour* target);
  void ShipColliderOff();
  std::array<RaycastHit2D, 1> touchHit_{};
  // Game time of the controller's start and of the end of the run.
  double startTime_ = 0;
  double endTime_ = 0;
};
