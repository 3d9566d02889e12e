// The run's tally: kills by kind and the kill phase of a firing sequence. For now its
// counters are recorded calls; the tally and the mission objectives complete this class.
#pragma once

class ActionTracker {
public:
  ActionTracker() = delete;

  // Kills counted in the current firing sequence (the markers' combo colour reads it).
  static inline int killedEnemiesPhase = 0;

  static void IncreaseKilledEnemies();
  static void IncreaseKilledElites();
  static void IncreasKilledMarked();
  static void IncreaseKilledTurret();
  // Closes a kill phase.
  static void ResetKillPhaseCount(bool resetCombo);
};
