/*
 * Checks how the mission registry turns a level into rewards, fits its flag arrays to the
 * objectives, and grades a run. The reward tests call the static CalcMultiplier alone; the others
 * build a registry through the fixture and then read the registry's own mission entries, not the
 * local copies passed in. Grading needs a current mission to compare with, and it changes the
 * stored flags, so the order of calls within a test matters. One registry at a time can hold the
 * singleton.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/SavableManager.h"
#include "hub/MissionTracker.h"
#include "hub/MissionTestFixture.h"
#include "hub_ui/UIManager.h"

namespace {

// The result is base x mult^(n-1), rounded once at the end: for n = 20, 15 x 1.02^19 = 21.85 gives
// 22. Rounding at each step would stay at 15 for good, since 15 x 1.02 = 15.3 rounds back to 15.
TEST(MissionRewardTest, CalcMultiplierTable) {
  struct Case { int n; float base, mult; int expected; };
  const Case cases[] = {
      {1, 15, 1.02f, 15}, {5, 15, 1.02f, 16}, {10, 15, 1.02f, 18}, {20, 15, 1.02f, 22}, {30, 15, 1.02f, 27},
      {40, 15, 1.02f, 32}, {50, 15, 1.02f, 40},
      {0, 0.4f, 1, 1},     // 0.4 rounds to 0, raised to 1
      {-3, 15, 1.02f, 15}, // no multiplication at or below 1
      {1, 2.5f, 1, 2},     // an exact half goes to the even neighbour
      {1, 3.5f, 1, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MissionTracker::CalcMultiplier(c.n, c.base, c.mult), c.expected) << "n " << c.n << " base " << c.base;
}

TEST(MissionRewardTest, DailyGainHoldsAtTheLargestIntInsteadOfOverflowing) {
  // The daily panel's gain, 400 x 1.03^(n-1), passes the int range from difficulty 526 on.
  EXPECT_LT(MissionTracker::CalcMultiplier(525, 400, 1.03f), INT_MAX);
  EXPECT_EQ(MissionTracker::CalcMultiplier(526, 400, 1.03f), INT_MAX);
  // This power is beyond even a double's range, so the limit must hold for infinity too;
  // converting such a value to int is undefined in C++.
  EXPECT_EQ(MissionTracker::CalcMultiplier(100000, 400, 1.03f), INT_MAX);
}

using MissionTrackerTest = MissionTest;

TEST_F(MissionTrackerTest, RewardAmountsAndFlagArraysFollowTheMissionWhenCreated) {
  MissionDetails grown = Mission("B", 3, 20);
  // One stored flag against three objectives: the array is lengthened with false and the true
  // already earned stays in front.
  grown.objectivesSuccess = {true};  // saved before the mission gained two objectives
  MissionTracker* t = Registry({Mission("A", 2, 1), grown, Mission("C", 0, 50)});
  EXPECT_EQ(t->MissionDetails[0].firstTimeObjective, 15);
  EXPECT_EQ(t->MissionDetails[0].secondTimeReward, 3);
  EXPECT_EQ(t->MissionDetails[1].firstTimeMission, 22);
  EXPECT_EQ(t->MissionDetails[1].secondTimeReward, 4);
  EXPECT_EQ(t->MissionDetails[2].secondTimeReward, 8);
  EXPECT_EQ(t->MissionDetails[0].objectivesSuccess, (std::vector<bool>{false, false}));
  EXPECT_EQ(t->MissionDetails[1].objectivesSuccess, (std::vector<bool>{true, false, false}));
}

// Lookups return pointers into the registry's own vector, so the tests compare addresses. An empty
// name or an index past the end gives null, while the list of difficulties skips names it can't
// resolve, leaving B alone.
TEST_F(MissionTrackerTest, LookupsAndDifficultyVariants) {
  MissionDetails a = Mission("A", 1);
  a.relatedDifficulties = {"B", "", "GONE"};
  MissionTracker* t = Registry({a, Mission("B", 1)});
  EXPECT_EQ(t->GetMissionByName("B"), &t->MissionDetails[1]);
  EXPECT_EQ(t->GetMissionByName("Z"), nullptr);
  EXPECT_TRUE(log.Contains("MissionTracker: No mission found for name Z"));
  EXPECT_EQ(t->GetOtherDifficulties(t->MissionDetails[0], 0), &t->MissionDetails[1]);
  EXPECT_EQ(t->GetOtherDifficulties(t->MissionDetails[0], 1), nullptr);
  EXPECT_TRUE(log.Contains("Requested difficulty for mission A has no name"));
  EXPECT_EQ(t->GetOtherDifficulties(t->MissionDetails[0], 3), nullptr);
  EXPECT_EQ(t->GetDifficultiesList(t->MissionDetails[0]), (std::vector<MissionDetails*>{&t->MissionDetails[1]}));
}

TEST_F(MissionTrackerTest, DailyRuleDifficultyQueries) {
  MissionTracker* t = Registry({Mission("A", 2, 4), Mission("B", 1, 9), Mission("NOOBJ", 0, 30)});
  EXPECT_EQ(t->GetHighestDifficulty(), 1);
  // One met objective of the two is enough for mission A's level 4 to count; with none met the
  // answer is 1.
  t->MissionDetails[0].objectivesSuccess[1] = true;
  EXPECT_EQ(t->GetHighestDifficulty(), 4);
  // Missions without objectives do not count.
  EXPECT_FALSE(t->IsAboveHighest(8));
  // The limit is B's level 9, met or not, and reaching it is enough.
  EXPECT_TRUE(t->IsAboveHighest(9));
}

// Cells per objective: 0 never met, 1 met before only, 2 newly met, 3 met again.
TEST_F(MissionTrackerTest, GradingTable) {
  // `check` has one cell more than the run has flags. When run and mission have equally many, that
  // last cell is 0 while an objective is still unmet, 1 when this run fills the last gap, and 2
  // when all were met before and again. In the fourth row, stored {0,1,1} and run {1,0,0} together
  // complete the mission, hence 1. Stored flags are never lost.
  struct Case {
    std::vector<bool> stored, run;
    std::vector<int> check;
    std::vector<bool> storedAfter;
  };
  const Case cases[] = {
      {{false, false, false}, {true, true, true}, {2, 2, 2, 1}, {true, true, true}},
      {{true, true, true}, {true, true, true}, {3, 3, 3, 2}, {true, true, true}},
      {{false, false, false}, {false, false, false}, {0, 0, 0, 0}, {false, false, false}},
      {{false, true, true}, {true, false, false}, {2, 1, 1, 1}, {true, true, true}},
      {{true, false, true}, {false, false, true}, {1, 0, 3, 0}, {true, false, true}},
      // A run with more flags than the mission has: the extra one counts as never met and is
      // not stored anywhere.
      {{true, true}, {true, true, false}, {3, 3, 0, 0}, {true, true}},
      {{false, false}, {true, true, true}, {2, 2, 2, 1}, {true, true}},
      // A shorter run grades only the flags it has.
      {{false, false, false}, {true}, {2, 2}, {true, false, false}},
  };
  for (const Case& c : cases) {
    MissionDetails m = Mission("A", static_cast<int>(c.stored.size()));
    m.objectivesSuccess = c.stored;
    MissionTracker* t = Registry({m});
    t->SetCurrentMission(&t->MissionDetails[0]);
    EXPECT_EQ(t->CompareBoolTabs(c.run), c.check);
    EXPECT_EQ(t->MissionDetails[0].objectivesSuccess, c.storedAfter);
    // Frees the singleton for the next row's registry, which would otherwise remove itself as a
    // later copy.
    MissionTracker::instance = nullptr;
  }
  // Grading writes the progress string.
  EXPECT_EQ(SavableManager::MissionProgress(), "A-1-0-0");
}

TEST_F(MissionTrackerTest, GradingWithoutCurrentMissionCountsNothingAsMet) {
  MissionTracker* t = Registry({Mission("A", 1)});
  EXPECT_EQ(t->CompareBoolTabs({true, false}), (std::vector<int>{2, 0, 0}));
}

// The request flag is static and outlives any registry, so the test clears it by hand before each
// check that it stays off.
TEST_F(MissionTrackerTest, RatingRequestOnlyWhenTheThirdObjectiveOfYIR04IsFirstMet) {
  MissionTracker* t = Registry({Mission("YIR04", 3), Mission("YIR05", 3)});
  UIManager::shouldCallRating = false;
  t->SetCurrentMission(&t->MissionDetails[1]);
  t->CompareBoolTabs({false, false, true});
  EXPECT_FALSE(UIManager::shouldCallRating);
  t->SetCurrentMission(&t->MissionDetails[0]);
  t->CompareBoolTabs({false, false, true});
  EXPECT_TRUE(UIManager::shouldCallRating);
  EXPECT_TRUE(log.Contains("Mission Tracker rating bool Called"));
  UIManager::shouldCallRating = false;
  t->CompareBoolTabs({false, false, true});  // met again: 3, no new request
  EXPECT_FALSE(UIManager::shouldCallRating);
}

TEST_F(MissionTrackerTest, ALaterCopyRemovesItself) {
  MissionTracker* first = Registry({Mission("A", 1)});
  Registry({Mission("B", 1)});
  // Gives the second registry a frame to go before the search by the name both holders share.
  Step();
  EXPECT_EQ(MissionTracker::instance.get(), first);
  EXPECT_EQ(GameObject::Find("MissionTracker"), first->gameObject());
}

}  // namespace
