/*
 * Checks what choosing a mission leaves behind for the run: the type and start biome in statics of
 * WorldGenManager, the current mission in the registry, and the objective list in the tally. The
 * fixture builds three missions and two objectives, then the cases call Choose or
 * ChooseForDirectStart and read that shared state back. A daily choice also takes input from the
 * save, so the daily cases write the saved values before choosing.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/SavableManager.h"
#include "hub/MissionHandOff.h"
#include "hub/MissionTestFixture.h"
#include "run/ActionTracker.h"
#include "run/LevelBounds.h"
#include "run/WorldGenManager.h"

namespace {

class MissionHandOffTest : public MissionTest {
protected:
  void SetUp() override {
    MissionTest::SetUp();
    tally = GameObject::Create("ActionTracker")->AddComponent<ActionTracker>();
    GameObjectives boss;
    boss.objName = "OBJ_1";
    boss.terrainMethod.method = "SetUp_BossMission";
    GameObjectives plain;
    plain.objName = "OBJ_0";
    // The boss objective goes second, so checking element 1 shows that both the order and the
    // setup method name reach currentGameObj.
    tally->objectivesArray = {plain, boss};
    MissionDetails run = Mission("RUN", 1), obj = Mission("OBJ", 2), daily = Mission("DAY", 2);
    // The daily mission is given no environment here, because its biome comes from the save.
    run.environment = obj.environment = BiomeScript::BiomeEnum::EnvScene_Valley;
    obj.missionType = MissionType::Obj;
    daily.missionType = MissionType::Daily;
    // OBJ stands before RUN so that a direct start must pick by type, not by position. The cases
    // rely on these indexes: 0 is OBJ, 2 is DAY.
    registry = Registry({obj, run, daily});
    // This static outlives a test, so it is cleared on both sides of each case.
    MissionHandOff::directStartMission.clear();
  }
  void TearDown() override {
    MissionHandOff::directStartMission.clear();
    MissionTest::TearDown();
  }
  ActionTracker* tally = nullptr;
  MissionTracker* registry = nullptr;
};

TEST_F(MissionHandOffTest, EachTypeWritesItsStartBiomeAndObjectives) {
  struct Case { MissionType type; BiomeScript::BiomeEnum start; };
  const Case cases[] = {{MissionType::Run, BiomeScript::BiomeEnum::EnvScene_Valley},
                        {MissionType::Obj, BiomeScript::BiomeEnum::EnvScene_Valley},
                        {MissionType::Infinity, BiomeScript::BiomeEnum::EnvScene_Campaign},
                        {MissionType::Tuto, BiomeScript::BiomeEnum::EnvScene_Campaign}};
  for (const Case& c : cases) {
    // The same mission is chosen each time, so the type argument decides: Run and Obj start in the
    // mission's own Valley, while Infinity and Tuto start in Campaign despite it.
    MissionHandOff::Choose(registry->MissionDetails[0], c.type);
    EXPECT_EQ(WorldGenManager::currentMissionType, c.type);
    EXPECT_EQ(WorldGenManager::startSceneEnum, c.start);
    EXPECT_EQ(registry->currentMission(), &registry->MissionDetails[0]);
    ASSERT_TRUE(tally->currentGameObj.has_value());
    ASSERT_EQ(tally->currentGameObj->size(), 2u);
    EXPECT_EQ((*tally->currentGameObj)[1].terrainMethod.method, "SetUp_BossMission");
  }
}

TEST_F(MissionHandOffTest, DailyTakesTheSavedBiomeLevelAndRewards) {
  // The saved name and the enumerator differ: "EnvScene_Space" must give EnvScene_Asteroid.
  SavableManager::SetCurrentDailyBiome("EnvScene_Space");
  SavableManager::SetCurrentDailyDiff(30);
  MissionHandOff::Choose(registry->MissionDetails[2], MissionType::Daily);
  const MissionDetails& m = registry->MissionDetails[2];
  EXPECT_EQ(WorldGenManager::startSceneEnum, BiomeScript::BiomeEnum::EnvScene_Asteroid);
  EXPECT_EQ(m.missionLevel, 30);
  EXPECT_EQ(m.firstTimeMission, 0);
  EXPECT_EQ(m.firstTimeObjective, MissionTracker::CalcMultiplier(30, 200, 1.02f));
  EXPECT_EQ(m.secondTimeReward, m.firstTimeObjective);
}

// A save may hold any daily difficulty: the run gets a level it can play, and the rewards
// are those of the saved number (the largest amount).
TEST_F(MissionHandOffTest, AHugeSavedDailyDifficultyIsHeldAtTheLargestLevel) {
  struct Case { int saved; int level; };
  for (const Case& c : {Case{INT_MAX, LevelBounds::kMaxLevel}, Case{LevelBounds::kMaxLevel + 1, LevelBounds::kMaxLevel},
                        Case{LevelBounds::kMaxLevel, LevelBounds::kMaxLevel}}) {
    SavableManager::SetCurrentDailyDiff(c.saved);
    MissionHandOff::Choose(registry->MissionDetails[2], MissionType::Daily);
    EXPECT_EQ(registry->MissionDetails[2].missionLevel, c.level) << c.saved;
    EXPECT_EQ(registry->MissionDetails[2].firstTimeObjective, MissionTracker::CalcMultiplier(c.saved, 200, 1.02f));
  }
}

TEST_F(MissionHandOffTest, DirectStartPlaysTheNamedMissionOrTheFirstRun) {
  ASSERT_TRUE(MissionHandOff::ChooseForDirectStart());
  EXPECT_EQ(registry->currentMission()->missionName, "RUN");
  EXPECT_EQ(WorldGenManager::currentMissionType, MissionType::Run);

  MissionHandOff::directStartMission = "OBJ";
  ASSERT_TRUE(MissionHandOff::ChooseForDirectStart());
  EXPECT_EQ(registry->currentMission()->missionName, "OBJ");
  EXPECT_EQ(WorldGenManager::currentMissionType, MissionType::Obj);

  // An unknown name is refused and does not fall back to the first run, so OBJ stays current.
  MissionHandOff::directStartMission = "NONE";
  EXPECT_FALSE(MissionHandOff::ChooseForDirectStart());
  EXPECT_EQ(registry->currentMission()->missionName, "OBJ");
}

}  // namespace
