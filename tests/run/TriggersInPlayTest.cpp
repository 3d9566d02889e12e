// A run played across biomes: the triggers the ship meets go away for good and the pool
// keeps no copies of them, biome after biome.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/StorageManager.h"
#include "run/ActionTracker.h"
#include "run/PlayFixture.h"

namespace {

using TriggersInPlayTest = PlayTest;

TEST_F(TriggersInPlayTest, MetTriggersLeaveNoParkedCopiesBiomeAfterBiome) {
  PrepareSave(Save{});
  ASSERT_TRUE(Start("ZONE02"));
  int parkedMost = 0;
  Play(240, [&] {
    int parked = 0;
    if (StorageManager* pool = StorageManager::instance.get())
      for (const auto& [name, holder] : pool->storageDict)
        if (name.rfind("Trigger_", 0) == 0 && holder) parked += static_cast<int>(holder->childCount());
    parkedMost = std::max(parkedMost, parked);
  });
  ASSERT_TRUE(ActionTracker::instance);
  EXPECT_GE(ActionTracker::instance->biomeCrossed, 1) << "the run never left its first biome";
  EXPECT_EQ(parkedMost, 0);
}

}  // namespace
