// The scripted player in the hub: it opens the star map, drags it until the mission it chose
// is in view, taps it and GO!, as a player's finger would; it chooses as a player: the daily
// mission, the next mission not yet cleared, a mission lost three times in a row left aside.
#include <gtest/gtest.h>

#include "hub_ui/SwipeMenuScript.h"
#include "platform/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "run/CampaignRecord.h"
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
    ScriptedPlayer* player = ScriptedPlayer::Create();
    // The daily mission was played this session, unless a test says otherwise.
    CampaignRecord::Get().NoteRun({"DAILY", true, 2, 2});
    return player;
  }
  bool RunLoaded(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (SceneManager::GetSceneByName("ArcadeScene")) return true;
      Step();
    }
    return false;
  }
};

TEST_F(ScriptedHubTest, ItDragsTheMapToTheNextMissionNotYetClearedAndLaunchesIt) {
  ScriptedPlayer* player = HubWithProgress(100, {"ZONE01", "YIR01", "YIR01BIS", "YIR02", "YIR03", "YIR03BIS", "YIR04", "YIR04BIS"});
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

TEST_F(ScriptedHubTest, ARunMissionItCannotPayForIsLeftForAFreeOne) {
  // ZONE01 done opens YIR01 and Infinity; with 20 of currency C only the free YIR01 is left.
  HubWithProgress(20, {"ZONE01"});
  ASSERT_TRUE(RunLoaded(900));
  EXPECT_EQ(MissionTracker::instance->currentMission()->missionName, "YIR01");
}

TEST_F(ScriptedHubTest, TheDailyMissionComesFirstWhenOpen) {
  HubWithProgress(100, {"ZONE01"});
  CampaignRecord::Get().Clear();  // not played yet
  ASSERT_TRUE(RunLoaded(1500));
  EXPECT_EQ(MissionTracker::instance->currentMission()->missionName, "DAILY");
}

TEST_F(ScriptedHubTest, AHarderDifficultyNotYetClearedIsChosenOnTheRecap) {
  HubWithProgress(100, {"ZONE01", "YIR01"});
  ASSERT_TRUE(RunLoaded(1500));
  EXPECT_EQ(MissionTracker::instance->currentMission()->missionName, "YIR01BIS");
  EXPECT_TRUE(log.Contains("scripted player: chooses YIR01BIS"));
}

TEST_F(ScriptedHubTest, AMissionLostThreeTimesInARowIsLeftForAnother) {
  HubWithProgress(100, {"ZONE01", "YIR01", "YIR01BIS", "YIR02", "YIR03", "YIR03BIS", "YIR04", "YIR04BIS"});
  for (int i = 0; i < 3; ++i) CampaignRecord::Get().NoteRun({"YIR05", false, 0, 3});
  ASSERT_TRUE(RunLoaded(1500));
  // YIR05 was next; after three losses another mission whose objectives are not all met.
  EXPECT_NE(MissionTracker::instance->currentMission()->missionName, "YIR05");
  EXPECT_TRUE(log.Contains("scripted player: chooses ZONE01"));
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

namespace {

// Every mission cleared with all its objectives but Infinity's: Infinity is what is left to
// try. Once lost there the player plays elsewhere 1, then 2, then 4 runs before it comes back.
struct InfinityPause {
  int losses;      // Infinity runs lost in a row
  int runsAfter;   // runs of another mission since the last of them
  bool infinity;   // whether Infinity is chosen now
};

class ScriptedInfinityPauseTest : public ScriptedHubTest, public ::testing::WithParamInterface<InfinityPause> {};

TEST_P(ScriptedInfinityPauseTest, InfinityLostComesBackAfterMoreAndMoreRunsElsewhere) {
  const InfinityPause& c = GetParam();
  HubWithProgress(100, {});
  for (const char* m : {"ZONE01", "ZONE02", "ZONE03", "YIR01", "YIR01BIS", "YIR02", "YIR03", "YIR03BIS", "YIR04",
                        "YIR04BIS", "YIR05", "YIR06", "DAILY", "TUTORIAL"})
    Complete(m, std::vector<bool>(Mission(m)->missionObjectives.size(), true));
  for (int i = 0; i < c.losses; ++i) CampaignRecord::Get().NoteRun({"INFINITY", false, 0, 2});
  for (int i = 0; i < c.runsAfter; ++i) CampaignRecord::Get().NoteRun({"YIR01", true, 3, 3});
  ASSERT_TRUE(RunLoaded(1500));
  EXPECT_EQ(MissionTracker::instance->currentMission()->missionName == "INFINITY", c.infinity)
      << "chosen: " << MissionTracker::instance->currentMission()->missionName;
}

INSTANTIATE_TEST_SUITE_P(Pauses, ScriptedInfinityPauseTest,
                         ::testing::Values(InfinityPause{0, 0, true}, InfinityPause{1, 0, false},
                                           InfinityPause{1, 1, true}, InfinityPause{2, 1, false},
                                           InfinityPause{2, 2, true}, InfinityPause{3, 3, false},
                                           InfinityPause{3, 4, true}));

}  // namespace
