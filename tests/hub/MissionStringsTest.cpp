/*
 * Checks the two strings that keep mission progress and best results in the save, both written and
 * read. Records are joined by '+', and the fields of a record by '-', with the mission name first.
 * One case goes through the tracker and SavableManager; the others hand strings straight to
 * MissionStrings and look at the missions and the log. A value that the string lacks or garbles
 * leaves the mission's own value in place.
 */
#include <gtest/gtest.h>

#include "core/SavableManager.h"
#include "hub/MissionStrings.h"
#include "hub/MissionTestFixture.h"

namespace {

using MissionStringsTest = MissionTest;

TEST_F(MissionStringsTest, BothStringsRoundTripThroughTheSave) {
  MissionTracker* t = Registry({Mission("YIR01", 3), Mission("YIR02", 2)});
  t->MissionDetails[0].objectivesSuccess[0] = true;
  t->MissionDetails[0].missionBestScore = 1520;
  t->MissionDetails[0].missionBestDistance = 340;
  t->WriteMissionSavable();
  t->WriteBestScoreAndDistance();
  EXPECT_EQ(SavableManager::MissionProgress(), "YIR01-1-0-0+YIR02-0-0");
  // "YIR02-0-0" appears in both strings with different meanings: two objective flags above, score
  // and distance here.
  EXPECT_EQ(SavableManager::BestScoreAndDistance(), "YIR01-1520-340+YIR02-0-0");
  EXPECT_TRUE(log.Contains("MISSION TRACKER RECAP: String de sauvegarde de Mission Details: YIR01-1-0-0+YIR02-0-0"));
  EXPECT_TRUE(log.Contains("MISSION TRACKER RECAP: String de bestScore et Distance: YIR01-1520-340+YIR02-0-0"));

  // The instance is dropped and the missions are built afresh, so the values checked below can
  // only come from the save.
  MissionTracker::instance = nullptr;
  MissionTracker* again = Registry({Mission("YIR01", 3), Mission("YIR02", 2)});
  again->ReadMissionSavable();
  again->ReadBestScoreAndDistance();
  EXPECT_EQ(again->MissionDetails[0].objectivesSuccess, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(again->MissionDetails[0].missionBestScore, 1520);
  EXPECT_EQ(again->MissionDetails[0].missionBestDistance, 340);
}

TEST_F(MissionStringsTest, MissionsAddedAndRemovedSinceTheSave) {
  // Saved: OLD (gone since), A with 1 objective (now 3), B with 3 (now 2). C is new.
  MissionDetails c = Mission("C", 1);
  c.missionBestScore = 7;  // the registry's value for a mission the save lacks
  std::vector<MissionDetails>& missions = Registry({Mission("A", 3), Mission("B", 2), c})->MissionDetails;
  // Records are matched by name, flags by position: A's single flag sets objective 0 and leaves
  // the other two false, while B's third flag has no objective and is dropped.
  MissionStrings::ReadProgress("OLD-1-1+A-1+B-1-1-1", missions);
  MissionStrings::ReadBestScores("OLD-5-5+A-100-20+B-30", missions);
  EXPECT_EQ(missions[0].objectivesSuccess, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(missions[1].objectivesSuccess, (std::vector<bool>{true, true}));
  EXPECT_EQ(missions[2].objectivesSuccess, (std::vector<bool>{false}));
  EXPECT_EQ(missions[0].missionBestScore, 100);
  EXPECT_EQ(missions[1].missionBestScore, 30);
  EXPECT_EQ(missions[1].missionBestDistance, 0);  // missing: kept
  EXPECT_EQ(missions[2].missionBestScore, 7);
  EXPECT_TRUE(log.Contains("names the mission 'OLD', which the game no longer has"));
  EXPECT_TRUE(log.Contains("the saved progress of A has 1 objective flags for 3 objectives"));
  EXPECT_TRUE(log.Contains("the saved progress of B has 3 objective flags for 2 objectives"));
  EXPECT_TRUE(log.Contains("the saved best distance of B is unreadable"));
  // Written back: every mission the game knows, none it does not.
  EXPECT_EQ(MissionStrings::WriteProgress(missions), "A-1-0-0+B-1-1+C-0");
  EXPECT_EQ(MissionStrings::WriteBestScores(missions), "A-100-20+B-30-0+C-7-0");
}

TEST_F(MissionStringsTest, UnreadableEntriesKeepTheRegistryValues) {
  std::vector<MissionDetails> missions = {Mission("A", 3), Mission("B", 1)};
  // Objective 1 starts true so that keeping its value can be told apart from resetting it to
  // false.
  missions[0].objectivesSuccess = {false, true, false};
  missions[1].missionBestScore = 50;
  missions[1].missionBestDistance = 60;
  // For A, '1' sets objective 0, 'x' leaves objective 1 true and the last '1' sets objective 2.
  // The empty record between the plus signs is passed over, and B's empty flag leaves it false.
  MissionStrings::ReadProgress("A-1-x-1++B-", missions);
  // Each number stands alone: "12a" is rejected and A's score stays 0, yet the distance 3 after it
  // is still read.
  MissionStrings::ReadBestScores("A-12a-3+B--+B- 9 -4", missions);
  EXPECT_EQ(missions[0].objectivesSuccess, (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(log.Contains("has 'x' for objective 1; it keeps its value"));
  EXPECT_EQ(missions[0].missionBestScore, 0);
  EXPECT_EQ(missions[0].missionBestDistance, 3);
  // "B--" has two empty numbers; the second B record is read leniently.
  EXPECT_EQ(missions[1].missionBestScore, 9);
  EXPECT_EQ(missions[1].missionBestDistance, 4);
  EXPECT_EQ(missions[1].objectivesSuccess, (std::vector<bool>{false}));
}

TEST_F(MissionStringsTest, ANewSaveReadsAsNothingSaid) {
  std::vector<MissionDetails>& missions = Registry({Mission("A", 2)})->MissionDetails;
  MissionStrings::ReadProgress("", missions);
  MissionStrings::ReadBestScores("", missions);
  EXPECT_EQ(missions[0].objectivesSuccess, (std::vector<bool>{false, false}));
  // An empty string must also be silent: no warning about missing flags or scores.
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
