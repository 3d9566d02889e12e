// The player level from the catalogue's talent-level sum: the number of level thresholds the
// sum reaches (0 to 11), with the fraction of the current level done.
#pragma once
#include <array>

class PlayerLevelTable {
public:
  PlayerLevelTable() = delete;
  // Talent levels needed per player level.
  static constexpr std::array<int, 11> kLevelTabMultiplier = {1, 6, 15, 24, 33, 43, 52, 61, 68, 79, 92};

  // The level for `sum`, with the fraction of the next level done (0 at level 11).
  static int LevelForSum(int sum, float& percent);
  // The player level now: the hub controller's when there is one, else from the talent sum.
  static int CurrentLevel();
};
