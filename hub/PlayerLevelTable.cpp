/*
 * Turns a sum of talent levels into a player level by walking the table, whose entries are each
 * level's own width, not running totals.
 */
#include "hub/PlayerLevelTable.h"

#include "hub/IdleGameManager.h"
#include "hub/TalentOrganiser.h"

int PlayerLevelTable::LevelForSum(int sum, float& percent) {
  int below = 0;
  for (size_t level = 0; level < kLevelTabMultiplier.size(); ++level) {
    // For a sum of 10 the first two levels use up 1 + 6 = 7 and the third needs 15, so the level
    // is 2 and percent is 3 / 15 = 0.2.
    if (below + kLevelTabMultiplier[level] > sum) {
      percent = static_cast<float>(sum - below) / static_cast<float>(kLevelTabMultiplier[level]);
      return static_cast<int>(level);
    }
    below += kLevelTabMultiplier[level];
  }
  percent = 0;
  return static_cast<int>(kLevelTabMultiplier.size());
}

int PlayerLevelTable::CurrentLevel() {
  int level = 0;
  float percent = 0;
  // Before the hub's loading has made its controller (or outside the hub), from the sum.
  if (IdleGameManager* hub = IdleGameManager::instance.get()) hub->CurrentGameLevelCalculation(level, percent);
  else level = LevelForSum(TalentOrganiser::TotalTalentLevelsSum(), percent);
  return level;
}
