/*
 * Checks how a run's counts are kept, graded against a mission's objectives and turned into result
 * texts. Counts are mostly written straight into the tally, so no combat has to be played. State
 * lives in two places: static members such as killedEnemiesPhase, and the fields of the tally that
 * SetUp instantiates. Objectives go from objectivesArray through SetCurrentObj into
 * currentGameObj, or are put there directly; PreviewChecks and GetObjResultByLine then work from
 * that list, so it must be filled before either is called.
 */
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "run/ActionTracker.h"
#include "run/ArcadeGameManager.h"
#include "support/HeadlessFixture.h"

namespace {

class ActionTrackerTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    tally = Instantiate(Templates::Get("ActionTracker"))->GetComponent<ActionTracker>();
  }
  // Builds an objective from the four fields these tests depend on; other fields keep their
  // defaults. The line is the slot its text takes in the array from GetObjResultByLine, and a bad
  // one is accepted here so that tests can pass 4 or -2.
  static GameObjectives Objective(const std::string& name, const std::string& check, OpArg arg,
                                  const std::string& text, int line) {
    GameObjectives o;
    o.objName = name;
    o.checkMethod = {check, std::move(arg)};
    o.textResultMethod = text;
    o.objectiveLineGameOver = line;
    return o;
  }
  // Not owned: it points into the instantiated object, so it must not be used once that object is
  // destroyed.
  ActionTracker* tally = nullptr;
};

TEST_F(ActionTrackerTest, AKillPhaseValidatesAtTheCapAndDropsAHeartFromFiveKills) {
  // The run controller has to exist because its shootPhase decides, at the end of this test,
  // whether a kill counts towards the phase.
  auto* run = GameObject::Create("Run")->AddComponent<ArcadeGameManager>();
  Step();
  tally->currentNumberCapForPhase = 6;
  // The rows sit on both sides of each heart step: 4 and 5, 8 and 9, 11 and 12, 19 and 20. Hearts
  // do not depend on the cap: 5 kills give heart 1 but miss the cap of 6, so that phase is not
  // validated.
  const struct { int kills; int heart; bool validated; } cases[] = {
      {0, 0, false}, {4, 0, false}, {5, 1, false}, {6, 1, true}, {8, 1, true}, {9, 2, true},
      {11, 2, true}, {12, 3, true}, {19, 3, true}, {20, 4, true}, {40, 4, true}};
  int validated = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(ActionTracker::HeartNumberFor(c.kills), c.heart) << c.kills;
    // Setting the phase counter by hand leaves killedEnemiesTotal alone, which the last check of
    // this test relies on.
    ActionTracker::killedEnemiesPhase = c.kills;
    ActionTracker::ResetKillPhaseCount(true);
    // Validations add up over the rows: 0, 4 and 5 kills miss the cap and the other eight reach
    // it, so the count ends at 8.
    validated += c.validated ? 1 : 0;
    EXPECT_EQ(tally->numberOfValidatedPhase, validated) << c.kills;
    EXPECT_EQ(ActionTracker::killedEnemiesPhase, 0);
  }
  EXPECT_EQ(tally->bestKilledEnemiesPerPhase, 40);
  // Uncounted, a phase only starts again.
  ActionTracker::killedEnemiesPhase = 50;
  // 50 would beat the best of 40, so an unchanged best proves that passing false records nothing.
  ActionTracker::ResetKillPhaseCount(false);
  EXPECT_EQ(tally->bestKilledEnemiesPerPhase, 40);
  EXPECT_EQ(ActionTracker::killedEnemiesPhase, 0);
  // Kills outside a firing sequence count in the totals only.
  ActionTracker::IncreaseKilledEnemies();
  EXPECT_EQ(ActionTracker::killedEnemiesPhase, 0);
  run->shootPhase = true;
  ActionTracker::IncreaseKilledEnemies();
  EXPECT_EQ(ActionTracker::killedEnemiesPhase, 1);
  // Both calls to IncreaseKilledEnemies reach the total, while the phase got just the second one,
  // made after shootPhase was set.
  EXPECT_EQ(tally->killedEnemiesTotal, 2);
}

TEST_F(ActionTrackerTest, ThresholdsRoundAsTheirChecksSay) {
  struct Case { const char* check; OpArg arg; int spawned; int kills; bool pass; };
  const Case cases[] = {
      // 90 % rounded to the nearest, halves to even: 7 -> 6.3 -> 6; 5 -> 4.5 -> 4; 15 -> 13.5 -> 14.
      {"KillAllEnemiesCheck", {}, 7, 6, true},  {"KillAllEnemiesCheck", {}, 7, 5, false},
      {"KillAllEnemiesCheck", {}, 5, 4, true},  {"KillAllEnemiesCheck", {}, 15, 13, false},
      {"KillAllEnemiesCheck", {}, 15, 14, true},
      // A share truncated toward zero: 7 x 0.5 = 3.5 -> 3.
      {"KillPercentEnemiesCheck", 0.5f, 7, 3, true}, {"KillPercentEnemiesCheck", 0.5f, 7, 2, false},
      {"KillPercentEnemiesCheck", 0.3f, 10, 3, true},  // 10 x 0.3f is 3.0000001 in single precision
      {"KillCountCheck", {}, 4, 4, true}, {"KillCountCheck", {}, 4, 3, false},
  };
  for (const Case& c : cases) {
    // Clears what the previous case left; it must come before the counts are set, or it would wipe
    // the kills under test.
    tally->ResetActionTracker();
    tally->totalEnemySpawned = c.spawned;
    tally->killedEnemiesTotal = c.kills;
    tally->currentGameObj = std::vector<GameObjectives>{Objective("O", c.check, c.arg, "", 0)};
    EXPECT_EQ(tally->PreviewChecks(), std::vector<bool>{c.pass}) << c.check << " " << c.spawned << "/" << c.kills;
  }
}

TEST_F(ActionTrackerTest, ChecksGradeInTheMissionsOrderAndAnUnknownNameFails) {
  tally->objectivesArray = {Objective("ORES", "GatheredOreCheck", 3, "Result_ClickedOre", 1),
                            Objective("END", "EndLevelCheck", {}, "Result_BiomeCrossed", 0),
                            Objective("TURRETS", "KillTurretCheck", {}, "Result_KilledTotalTurret", 2)};
  // The order asked for differs from objectivesArray on purpose. Results follow the request, and
  // the unknown name keeps its place with line -1, so that verdicts and lines stay matched by
  // index.
  tally->SetCurrentObj(std::vector<std::string>{"TURRETS", "NOPE", "ORES", "END"});
  EXPECT_TRUE(log.Contains("no objective is named 'NOPE'"));
  EXPECT_EQ(tally->currentObjectivesLines, (std::vector<int>{2, -1, 1, 0}));
  tally->gatheredOre = 3;
  tally->totalTurretSpawned = 2;
  tally->killedTurretTotal = 1;
  // In request order: 1 of 2 turrets fails, the unknown name fails, 3 ores meet the argument 3,
  // and the end-level check passes.
  EXPECT_EQ(tally->PreviewChecks(), (std::vector<bool>{false, false, true, true}));
  EXPECT_TRUE(tally->validatedList.empty());  // the hub grades later
  // A run that never reached its check fails every objective, the end-level one included.
  tally->GetObjCheckDone(false);
  EXPECT_EQ(tally->validatedList, (std::vector<bool>{false, false, false, false}));
  // validatedList already holds one verdict for each of the four objectives, so a fifth is logged
  // and dropped.
  tally->CompareAndVal(1, 0);  // one too many
  EXPECT_EQ(tally->validatedList.size(), 4u);
  EXPECT_TRUE(log.Contains("validatedList is too long compared to currentObj array"));

  // The result texts by line; the unknown name writes nowhere.
  tally->totalOresSpawned = 6;
  tally->biomeCrossed = 2;
  const std::array<std::string, 4> texts = tally->GetObjResultByLine();
  EXPECT_EQ(texts, (std::array<std::string, 4>{"2", "3 / 6", "1", ""}));

  // An absent list changes nothing; an empty one has no objectives.
  tally->SetCurrentObj(nullptr);
  EXPECT_TRUE(log.Contains("ACTION TRACKER ERROR: can't set current objs with a non existing objName Tab"));
  EXPECT_EQ(tally->currentGameObj->size(), 4u);
  tally->SetCurrentObj(std::vector<std::string>{});
  EXPECT_TRUE(tally->PreviewChecks().empty());
}

TEST_F(ActionTrackerTest, ResultTextsAndLinesOutsideThePanelAreNotWritten) {
  tally->distanceDone = 123.9f;
  tally->shouldLaunchCheck = true;
  tally->numberOfValidatedCombo = 4;
  tally->currentGameObj = std::vector<GameObjectives>{
      Objective("D", "EndLevelCheck", {}, "Result_DistanceDone", 0), Objective("T", "EndLevelCheck", {}, "Result_FinishTutorial", 1),
      Objective("V", "EndLevelCheck", {}, "Result_ValidatedPhase", 3), Objective("X", "EndLevelCheck", {}, "Result_BiomeCrossed", 4),
      Objective("Y", "EndLevelCheck", {}, "Result_BiomeCrossed", -2)};
  // No text table here: the keys show as themselves.
  EXPECT_EQ(tally->GetObjResultByLine(), (std::array<std::string, 4>{"123 km", "LINE_YES", "", "4"}));
  tally->shouldLaunchCheck = false;
  // Rounding down would give -1 km; truncation gives 0.
  tally->distanceDone = -0.5f;  // toward zero
  EXPECT_EQ(tally->GetObjResultByLine(), (std::array<std::string, 4>{"0 km", "LINE_NO", "", "4"}));
}

TEST_F(ActionTrackerTest, ClearingZeroesTheRunButKeepsTheMissionsSetUp) {
  tally->killedEnemiesTotal = tally->killedBoss = tally->usedEMP = tally->distance = tally->openedChest = 3;
  tally->totalOresSpawned = 6;
  tally->currentNumberCapForPhase = 5;
  tally->shouldLaunchCheck = true;
  tally->distanceDone = 12;
  tally->validatedList = {true};
  tally->ResetActionTracker();
  EXPECT_EQ(tally->killedEnemiesTotal + tally->killedBoss + tally->usedEMP + tally->distance + tally->openedChest, 0);
  EXPECT_EQ(tally->distanceDone, 0);
  EXPECT_TRUE(tally->validatedList.empty());
  EXPECT_FALSE(tally->shouldLaunchCheck);
  // The ore total and the phase cap survive the reset, so a caller starting another mission has to
  // set them itself.
  EXPECT_EQ(tally->totalOresSpawned, 6);
  EXPECT_EQ(tally->currentNumberCapForPhase, 5);
}

TEST_F(ActionTrackerTest, CountsWithoutATallyAreLoggedAndSkipped) {
  Destroy(tally->gameObject());
  Step();
  // These are static calls, so they can come when no tally exists; they must then return without
  // touching one.
  ActionTracker::IncreaseKilledElites();
  ActionTracker::IncreaseClickedHeart();
  EXPECT_TRUE(log.Contains("ActionTracker: no run tally, IncreaseKilledElites is not counted"));
}

TEST_F(ActionTrackerTest, TheTallyLivesFromTheGamesStart) {
  Engine::Reset();
  Load("StartScene");
  Step();
  // From here the test goes through the static instance, because the fixture's pointer dates from
  // before the engine reset.
  ASSERT_TRUE(ActionTracker::instance);
  EXPECT_FALSE(ActionTracker::instance->objectivesArray.empty());  // it read its objectives itself
  EXPECT_NE(ActionTracker::instance->GetObjByName("OBJ_FINISH_ZONE"), nullptr);
}

}  // namespace
