// The run controller of "ArcadeScene": the run's phase, the touch loop (a touch on a pickup
// collects it, any other starts an aim in slowed time), the firing over the picked targets in
// turn, pause and resume, the ship's launch and the phase changes other parts ask for. The
// score, combo, bursts, continue and end of the run are recorded calls until they are built.
#pragma once
#include <array>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/Vector2.h"
#include "platform/physics/ContactFilter2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RaycastHit2D.h"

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
  // Currencies A and B collected in this run (debris credits them).
  int resourceACollected = 0;
  int resourceBCollected = 0;

  void Awake() override;
  // The start values.
  void Start() override;
  // The touch loop.
  void Update() override;
  // The scene is left: no marker outlives it.
  void OnDestroy() override;

  // Begins an aim for a finger (phase 1 only).
  void StartShootPhase(int touchID);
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

  // The ship's life reached 0: the one continue when a bonus life remains, else the last stand.
  void CheckContinue();
  // Phase 2, the game frozen while the continue is offered.
  void ContinuePhase();
  // The last stand: phase 3, the ship out of reach, time slowed to a fifth.
  void IEMEndGame();
  // The full special recharge of the elite bonus "Special" (the special gauge joins later).
  void CallRoutineFullSpecialRegen() {}

  // Recorded calls until the score, combo, pickups and end of the run are built.
  void IncreaseCombo(bool fromDrone);
  void IncreaseGameScore(int points, int resourceA);
  void EnemyChainBurstInstantiate(const Vector2& position);
  void EnemyCritBurstInstantiate(const Vector2& position);
  void CheckClover();
  void CheckLife();
  void EndGame(bool shouldDisplayWarning, bool shouldPlayVictory, bool skipBegining);

  // The marker scale for a screen of `dpi` dots per inch (unknown, 0 or less: 2).
  static float DpiMultiplier(float dpi);

private:
  void HandleBeganTouch(int fingerId, const Vector2& position);
  void Release();
  void SetCameraBool(const char* name, bool value);
  void SetLookAt(Ship_Behaviour* target);
  std::array<RaycastHit2D, 1> touchHit_{};
};
