// The run's tally, kept across scenes from the game's start: what the player does in a run
// (kills by kind and per firing sequence, combos, hearts, mission globes, biomes, distance),
// the current mission's objectives with their checks, and the result texts the game-over
// panel shows. The run fills it, the hub grades and reads it, then clears it.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "run/GameObjectives.h"

class ActionTracker : public Component {
  GAME_COMPONENT(ActionTracker)
public:
  static constexpr int kLines = 4;

  // The tally: the first one created; later copies remove themselves.
  static inline Ref<ActionTracker> instance;

  // Every known objective (data/objectives.json).
  std::vector<GameObjectives> objectivesArray;
  // The current mission's objectives in its order; absent after ResetCurrentObj.
  std::optional<std::vector<GameObjectives>> currentGameObj;
  // The game-over line of each current objective, same order.
  std::vector<int> currentObjectivesLines;
  // Kills in one firing sequence (and the combo) that validate it; set by a phase mission's
  // set-up and kept from one mission to the next.
  int currentNumberCapForPhase = 0;
  int currentRepetition = 0;

  // Run counters.
  int killedEnemiesTotal = 0;
  int killedEnemiesBiome = 0;
  // Kills counted in the current kill phase (static: the markers' combo colour reads it).
  static inline int killedEnemiesPhase = 0;
  int bestKilledEnemiesPerPhase = 0;
  int numberOfValidatedPhase = 0;
  int numberOfValidatedCombo = 0;
  int comboMax = 0;
  int killedEliteTotal = 0;
  int killedEliteBiome = 0;
  int killedElitePhase = 0;
  int killedMarkedTotal = 0;
  int killedTurretTotal = 0;
  // Mission globes collected, and placed by a collect mission's set-up.
  int gatheredOre = 0;
  int totalOresSpawned = 0;
  int killedBoss = 0;
  int distance = 0;
  int openedChest = 0;
  int usedEMP = 0;
  int usedSpecialAttack = 0;
  int clickedHeart = 0;
  int totalEnemySpawned = 0;
  int totalTurretSpawned = 0;
  // The run's distance, copied at every distance step.
  float distanceDone = 0;
  // One pass or fail per check made, in check order.
  std::vector<bool> validatedList;
  // The objective whose result text is being written.
  int counterText = 0;
  int biomeCrossed = 0;
  std::array<std::string, kLines> objResultTexts;
  // The run reached its objective check.
  bool shouldLaunchCheck = false;

  // The singleton rule.
  void Awake() override;

  // Counters of the run; the kill report and the pickups call them through the tally, and a
  // call without a tally is logged and skipped.
  static void IncreaseKilledEnemies();
  static void IncreasKilledMarked();
  static void IncreaseKilledElites();
  static void IncreaseKilledTurret();
  static void IncreaseClickedChest();
  static void IncreaseClickedHeart();
  void IncreaseBiomeCrossed() { ++biomeCrossed; }
  void IncreaseNumberSpawnedEnemy() { ++totalEnemySpawned; }
  void IncreaseNumberSpawnedTurret() { ++totalTurretSpawned; }
  void IncreaseOpenedChest() { ++openedChest; }
  void IncreaseMaxCombo(int newCombo);
  void IncreaseKilledBoss() { ++killedBoss; }
  void IncreaseUsedSpecialAttack() { ++usedSpecialAttack; }
  void IncreaseUsedEMP() { ++usedEMP; }
  void IncreaseDistance() { ++distance; }

  // Closes a kill phase: with shouldCount it may validate it and drop a heart globe.
  static void ResetKillPhaseCount(bool shouldCount);
  // The heart globe's number for a phase of `kills` kills; 0 for none (fewer than 5).
  static int HeartNumberFor(int kills);
  // Clears the run's counters and check flag (objectives and last texts stay).
  void ResetActionTracker();

  // The first objective of that name, or null.
  const GameObjectives* GetObjByName(const std::string& objName) const;
  // The mission's objectives, in order; a name no objective has gets a placeholder that
  // always fails and shows nowhere. Null: logged, nothing changes.
  void SetCurrentObj(const std::vector<std::string>* objName);
  void SetCurrentObj(const std::vector<std::string>& objName) { SetCurrentObj(&objName); }
  void ResetCurrentObj() { currentGameObj.reset(); }

  // Grades the current objectives once: one state per objective plus a final entry.
  std::vector<int> GetObjCheckDone(bool normalCount);
  std::vector<int> LastCompareAndVal(bool normalCount);
  void CompareAndVal(int value1, int value2);
  // Runs every current objective's check and returns the passes, leaving validatedList as
  // it was (the run's hand-off reports them; the hub grades later).
  std::vector<bool> PreviewChecks();

  // The game-over panel's texts by line.
  std::array<std::string, kLines> GetObjResultByLine();
  std::array<std::string, kLines> GetObjDescByLine() const;

  // Checks, bound by name from the objectives' data.
  void KillCountCheck();
  void ValidatePhaseKillCheck(int numberOfTime);
  void MarkedKillCountCheck(int numberCap);
  void KillAllEnemiesCheck();
  void KillPercentEnemiesCheck(float percentCheck);
  void GatheredOreCheck(int numberOfCheck);
  void KillTurretCheck();
  void EndLevelCheck();

  // Result texts, bound by name from the objectives' data.
  void Result_KilledTotalEnemys();
  void Result_KilledTotalMarked();
  void Result_KilledTotalTurret();
  void Result_ValidatedPhase();
  void Result_ClickedOre();
  void Result_DistanceDone();
  void Result_FinishTutorial();
  void Result_BiomeCrossed();

private:
  size_t CurrentCount() const { return currentGameObj ? currentGameObj->size() : 0; }
  void RunChecks();
  void WriteResult(const std::string& text);
};
