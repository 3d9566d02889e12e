// The run's tally, kept across scenes: the current mission's objectives and the counters the
// level generator and the challenge board use. For now a stand-in: its checks, result texts
// and the rest of its counters come with the run tally's issue.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "run/GameObjectives.h"

class ActionTracker : public Component {
  GAME_COMPONENT(ActionTracker)
public:
  // The tally: the first one created; later run scenes bring copies that remove themselves.
  static inline Ref<ActionTracker> instance;

  // Every known objective (data/objectives.json).
  std::vector<GameObjectives> objectivesArray;
  // The current mission's objectives in its order; absent after ResetCurrentObj.
  std::optional<std::vector<GameObjectives>> currentGameObj;
  // Kills in one firing sequence that validate it; set by a phase mission's set-up.
  int currentNumberCapForPhase = 0;
  // Mission globes placed by a collect mission's set-up.
  int totalOresSpawned = 0;
  // The run reached its objective check.
  bool shouldLaunchCheck = false;

  // Run counters the challenge board adds to the lifetime statistics.
  int killedEnemiesTotal = 0;
  int killedEliteTotal = 0;
  int killedBoss = 0;
  int clickedHeart = 0;
  int usedSpecialAttack = 0;
  int usedEMP = 0;
  int openedChest = 0;
  int distance = 0;
  // Counters the level generator raises.
  int biomeCrossed = 0;
  int totalEnemySpawned = 0;
  int totalTurretSpawned = 0;

  // The singleton rule, and the stand-in's diagnostic.
  void Awake() override;

  // The first objective of that name, or null.
  const GameObjectives* GetObjByName(const std::string& objName) const;
  // The mission's objectives, in order (a name without an objective gives an empty record).
  void SetCurrentObj(const std::vector<std::string>& objName);
  void ResetCurrentObj() { currentGameObj.reset(); }

  void IncreaseBiomeCrossed() { ++biomeCrossed; }
  void IncreaseNumberSpawnedEnemy() { ++totalEnemySpawned; }
  void IncreaseNumberSpawnedTurret() { ++totalTurretSpawned; }

  // Kills counted in the current firing sequence (the markers' combo colour reads it).
  static inline int killedEnemiesPhase = 0;
  // The kill counters and the close of a kill phase: recorded calls until the tally is built.
  static void IncreaseKilledEnemies();
  static void IncreaseKilledElites();
  static void IncreasKilledMarked();
  static void IncreaseKilledTurret();
  static void ResetKillPhaseCount(bool resetCombo);
};
