// Authored objectives met in play: each mission played to its end by the scripted finger from
// a prepared save, its objective check reached and the objective passed, by the counter that
// its check reads.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "run/ActionTracker.h"
#include "run/PlayFixture.h"

namespace {

struct ObjectiveCase {
  const char* mission;
  const char* objective;
  const char* counter;  // what the check reads, for the message
  int ActionTracker::*value;
  int atLeast;
};

void PrintTo(const ObjectiveCase& c, std::ostream* out) { *out << c.mission << " " << c.objective; }

class MissionObjectivesInPlayTest : public PlayTest, public ::testing::WithParamInterface<ObjectiveCase> {};

TEST_P(MissionObjectivesInPlayTest, IsMetByPlayingTheMissionToItsEnd) {
  const ObjectiveCase& c = GetParam();
  PrepareSave({});
  ASSERT_TRUE(Start(c.mission));
  Play(600);
  ASSERT_TRUE(Ended()) << c.mission << " did not end";
  ActionTracker* tally = ActionTracker::instance.get();
  ASSERT_TRUE(tally && tally->currentGameObj);
  EXPECT_TRUE(tally->shouldLaunchCheck) << "the run never reached its objective check";
  const std::vector<bool> passes = tally->PreviewChecks();
  const std::vector<GameObjectives>& objectives = *tally->currentGameObj;
  size_t index = objectives.size();
  for (size_t i = 0; i < objectives.size(); ++i)
    if (objectives[i].objName == c.objective) index = i;
  ASSERT_LT(index, passes.size()) << c.mission << " has no objective " << c.objective;
  EXPECT_TRUE(passes[index]) << c.objective << ": " << c.counter << " = " << tally->*c.value;
  EXPECT_GE(tally->*c.value, c.atLeast) << c.counter;
}

// The collect mission's globes wait along the track for the ship and each is collected by
// touches; the marked-kill mission places as many marked enemies as its objective asks for;
// the boss stays long enough to be destroyed before it leaves.
INSTANTIATE_TEST_SUITE_P(
    Missions, MissionObjectivesInPlayTest,
    ::testing::Values(ObjectiveCase{"YIR02", "OBJ_COLLECT_ORES", "gatheredOre", &ActionTracker::gatheredOre, 6},
                      ObjectiveCase{"YIR01", "OBJ_KILL_MARKED", "killedMarkedTotal", &ActionTracker::killedMarkedTotal, 5},
                      ObjectiveCase{"YIR06", "OBJ_BOSS", "killedMarkedTotal", &ActionTracker::killedMarkedTotal, 1}),
    [](const ::testing::TestParamInfo<ObjectiveCase>& info) {
      return std::string(info.param.mission) + "_" + info.param.objective;
    });

}  // namespace
