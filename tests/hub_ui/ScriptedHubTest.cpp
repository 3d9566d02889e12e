// The scripted player in the hub: it opens the star map, drags it until the mission it chose
// is in view, taps it and GO!, as a player's finger would.
#include <gtest/gtest.h>

#include "hub_ui/SwipeMenuScript.h"
#include "platform/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "run/ScriptedPlayer.h"
#include "run/WorldGenManager.h"
#include "tests/hub_ui/StarMapFixture.h"

namespace {

class ScriptedHubTest : public StarMapTest {
protected:
  // A loaded hub with the first missions done up to `lastDone`, and the scripted player.
  ScriptedPlayer* HubWithProgress(float currencyC, std::vector<std::string> done) {
    UseRecord(0, "AUTO01");
    SavableManager::SetCurrencyC(currencyC);
    LoadHub();
    Step();
    for (const std::string& m : done) Complete(m, {true, false, false});
    return ScriptedPlayer::Create();
  }
  bool RunLoaded(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (SceneManager::GetSceneByName("ArcadeScene")) return true;
      Step();
    }
    return false;
  }
};

TEST_F(ScriptedHubTest, ItDragsTheMapToTheFurthestOpenMissionAndLaunchesIt) {
  ScriptedPlayer* player = HubWithProgress(100, {"ZONE01", "YIR01", "YIR02", "YIR03", "YIR04"});
  ASSERT_TRUE(RunLoaded(900));
  // YIR05 lies past the window's right edge: the map was dragged, the mission chosen, not
  // a button the drags began on.
  EXPECT_GE(player->mapDrags, 1);
  EXPECT_EQ(player->runsLaunched, 1);
  EXPECT_EQ(MissionTracker::instance->currentMission()->missionName, "YIR05");
  EXPECT_EQ(WorldGenManager::currentMissionType, MissionType::Obj);
  EXPECT_FLOAT_EQ(SavableManager::CurrencyC(), 100);  // an Obj mission is free
  EXPECT_TRUE(log.Contains("scripted player: chooses YIR05"));
}

TEST_F(ScriptedHubTest, ARunMissionItCannotPayForIsLeftAndInfinityIsNeverChosen) {
  // ZONE01 done opens YIR01 and Infinity; with 20 of currency C only the free YIR01 is left.
  HubWithProgress(20, {"ZONE01"});
  ASSERT_TRUE(RunLoaded(900));
  EXPECT_EQ(MissionTracker::instance->currentMission()->missionName, "YIR01");
}

TEST_F(ScriptedHubTest, WithNothingToPayForItStaysInTheHubAndSaysSo) {
  ScriptedPlayer* player = HubWithProgress(10, {});
  EXPECT_FALSE(RunLoaded(400));
  EXPECT_EQ(player->runsLaunched, 0);
  EXPECT_EQ(log.Count("scripted player: no open mission can be paid for"), 1u);
  EXPECT_FLOAT_EQ(SavableManager::CurrencyC(), 10);
}

}  // namespace

namespace {

TEST_F(ScriptedHubTest, ANamedMissionIsChosenWhenOpenInfinityToo) {
  ScriptedPlayer* player = HubWithProgress(100, {"ZONE01"});
  player->preferredMission = "INFINITY";
  ASSERT_TRUE(RunLoaded(900));
  EXPECT_EQ(MissionTracker::instance->currentMission()->missionName, "INFINITY");
  EXPECT_FLOAT_EQ(SavableManager::CurrencyC(), 70);  // an Infinity run costs 30
}

}  // namespace
