/*
 * Runs the hub's end-of-run processing: it takes the stored results, grades the objectives, pays
 * currency and rewards, updates the bests, uploads a score and opens the game-over panel.
 * FinishRun prepares the mission, the tally and an EndGameDataStorer, and then CheckGameResult or
 * EndGameProcess consumes them. Lifetime statistics move later, when the panel closes, and the
 * tally is reset after that. Panels and uploads are compared as recorded call strings; balances
 * and statistics are read from the save.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/NotBuiltYet.h"
#include "core/SavableManager.h"
#include "hub/ButtonParameter.h"
#include "hub/CatalogueFixture.h"
#include "hub/ChallengeManager.h"
#include "hub/HubCallRecords.h"
#include "hub/IdleGameManager.h"
#include "hub/MissionTestFixture.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "run/ActionTracker.h"
#include "run/EndGameDataStorer.h"
#include "run/TutorialUIManager.h"
#include "run/WorldGenManager.h"

namespace {

using CatalogueFixture::MakeEntry;
using SM = SavableManager;

// A hub with its controller, interface stand-in, challenge board and run tally, and a
// registry of one level-10 mission whose objectives are: finish the zone (met by reaching
// the check), kill every enemy spawned (met with none spawned) and collect six ores.
class EndGameProcessTest : public MissionTest {
protected:
  void SetUp() override {
    MissionTest::SetUp();
    MissionDetails tenth = Mission("LVL10", 0, 10);
    tenth.missionObjectives = {"OBJ_FINISH_ZONE", "OBJ_KILL_ALL", "OBJ_COLLECT_ORES"};
    tenth.firstTimeBPReward = "SHSK03";
    registry = Registry({tenth, Mission("OTHER", 1)});
    tally = Instantiate(Templates::Get("ActionTracker"))->GetComponent<ActionTracker>();
    hub = GameObject::Create("IdleGameManager")->AddComponent<IdleGameManager>();
    ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
    // The badges the interface redraws from the save's flags.
    for (int b = 0; b < 16; ++b) {
      // Badges start hidden, so one found active later was switched on by a redraw.
      ui->newsIconGO.push_back(GameObject::Create("Badge" + std::to_string(b)));
      ui->newsIconGO.back()->SetActive(false);
    }
    GameObject::Create("ChallengeManager")->AddComponent<ChallengeManager>();
    GameObject* level = GameObject::Create("WorldGenManager");
    // Kept inactive until the zone names are set, so the component does not wake without them.
    // Zones count from 0, which makes zone 1 "Red Dunes".
    level->SetActive(false);
    level->AddComponent<WorldGenManager>()->zoneNames = {"Green Fields", "Red Dunes"};
    level->SetActive(true);
    // The mission's first-time reward names this code, so the entry has to be registered for the
    // reward to raise its level from 0 to 1.
    skin = MakeEntry("SHSK03", ButtonType::Color, 1, 100, "SkinUpdate");
    SM::SetCurrencyA(0);
    // These are static fields that tests below change, so each test sets them again.
    WorldGenManager::currentMissionType = MissionType::Run;
    WorldGenManager::currentZonePlaying = 1;
  }

  // A finished run of `mission` handing over its results.
  void FinishRun(const std::string& mission, int score, float distance, int collected, bool reachedCheck, int ores) {
    // The mission has to be current before its objectives are read from it and handed to the
    // tally. A test that wants no current mission clears it after this call.
    registry->SetCurrentMission(registry->GetMissionByName(mission));
    tally->SetCurrentObj(registry->currentMission()->missionObjectives);
    tally->shouldLaunchCheck = reachedCheck;
    tally->gatheredOre = ores;
    // Four killed of four spawned meets the kill-all objective. The ore count is left to the
    // caller, and six or more meets the ore objective.
    tally->killedEnemiesTotal = 4;
    tally->totalEnemySpawned = 4;
    tally->killedMarkedTotal = 1;
    tally->totalOresSpawned = 9;
    GameObject* holder = GameObject::Create("EndGameDataStorer");
    // The hub finds these results through EndGameDataStorer::instance, which is empty again once
    // they have been processed.
    holder->AddComponent<EndGameDataStorer>()->StoreData(score, distance, collected, 1, false);
  }

  std::vector<std::string> Panels() const { return HubCallRecords::Panels(log); }
  std::vector<std::string> Uploads() const { return HubCallRecords::Uploads(log); }
  static std::vector<std::string> Recorded(const std::string& prefix) { return HubCallRecords::Recorded(prefix); }

  MissionTracker* registry = nullptr;
  ActionTracker* tally = nullptr;
  IdleGameManager* hub = nullptr;
  UIManager* ui = nullptr;
  ButtonParameter* skin = nullptr;
};

TEST_F(EndGameProcessTest, AFirstCompletionPaysEveryObjectiveTheMissionAndItsRewardThenARepeatPaysTheSecondRate) {
  FinishRun("LVL10", 900, 123.6f, 40, true, 6);
  hub->CheckGameResult();
  // 18 x 3 for the objectives, 18 for the mission, plus the 40 collected.
  EXPECT_EQ(SM::CurrencyA(), 72 + 40);
  EXPECT_TRUE(log.Contains("IDLE GAME MANAGER: launching obj check !"));
  EXPECT_TRUE(log.Contains("Player reward for: 18 emeralds | 18 emeralds | 18 emeralds | 18 diamonds | "));
  EXPECT_EQ(skin->TalentLevel(), 1);
  EXPECT_NE(SM::StringColorSelect().find("SHSK0301"), std::string::npos);
  EXPECT_TRUE((*SM::NewsDisplay())[9]);
  // The ship-skin badges show the new skin.
  EXPECT_TRUE(ui->newsIconGO[13]->activeSelf());
  EXPECT_TRUE(ui->newsIconGO[14]->activeSelf());
  const MissionDetails* mission = registry->GetMissionByName("LVL10");
  EXPECT_EQ(mission->missionBestScore, 900);
  // The best distance drops the fraction, 123.6 to 123, and so does the panel. The lifetime
  // distance rounds the same value to 124.
  EXPECT_EQ(mission->missionBestDistance, 123);
  EXPECT_EQ(mission->objectivesSuccess, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(Uploads(), std::vector<std::string>{"CallFortBoyard(900,123,1)"});
  // After the zone come the distance, 6 of 9 ores, and the kill counts; near the end are the 40
  // collected and the score of 900. The list holds one grade per objective and a last one for the
  // mission.
  EXPECT_EQ(Panels(),
            std::vector<std::string>{"GameOverInterface(GameOver,Red Dunes,123,6,9,4,1,1,40,900,[2,2,2,1],true)"});
  EXPECT_FALSE(EndGameDataStorer::instance);
  // The open panel has not yet counted the run into the lifetime statistics.
  EXPECT_TRUE(ui->GameOverPanelOpen());
  EXPECT_EQ(SM::KilledEnemies(), 0);
  // Its close: the counters reach the lifetime statistics, then the tally starts again, with
  // 124 (123.6 rounded) units of distance counted first; a second close counts nothing more.
  ui->OnClickGameOverClose();
  // The first close has already emptied the tally, so repeating it must not add the run twice.
  ui->OnClickGameOverClose();
  EXPECT_FALSE(ui->GameOverPanelOpen());
  EXPECT_EQ(SM::KilledEnemies(), 4);
  EXPECT_EQ(SM::Distance(), 124);
  EXPECT_EQ(tally->killedEnemiesTotal, 0);
  EXPECT_EQ(tally->distance, 0);
  EXPECT_FALSE(tally->shouldLaunchCheck);

  // The same run again pays 3 per objective and 3 for the mission; a lower score is no best.
  Step();
  FinishRun("LVL10", 500, 122.5f, 0, true, 6);
  hub->EndGameProcess();
  // Three objectives at 3 each plus 3 for the mission make 12 on top of the 112 already held.
  EXPECT_EQ(SM::CurrencyA(), 112 + 12);
  EXPECT_EQ(skin->TalentLevel(), 1);
  EXPECT_EQ(mission->missionBestScore, 900);
  EXPECT_EQ(mission->missionBestDistance, 123);
  EXPECT_EQ(Panels().back(), "GameOverInterface(GameOver,Red Dunes,122,6,9,4,1,1,0,500,[3,3,3,2],false)");
  ui->OnClickGameOverClose();
  // 122.5 adds 122 (halves to even).
  EXPECT_EQ(SM::Distance(), 124 + 122);
}

// Six ores would meet their objective, but nothing is graded when the check was not reached, so
// the four grades stay 0 and no reward is given. The 25 collected during the run are paid all the
// same, and the bests are still taken, with 60.9 stored as 60.
TEST_F(EndGameProcessTest, ARunThatNeverReachedItsCheckKeepsItsBestsPaysNothingButItsCurrencyAndStillUploads) {
  FinishRun("LVL10", 300, 60.9f, 25, false, 6);
  hub->CheckGameResult();
  EXPECT_EQ(SM::CurrencyA(), 25);
  EXPECT_FALSE(log.Contains("launching obj check"));
  const MissionDetails* mission = registry->GetMissionByName("LVL10");
  EXPECT_EQ(mission->missionBestScore, 300);
  EXPECT_EQ(mission->missionBestDistance, 60);
  EXPECT_EQ(mission->objectivesSuccess, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(skin->TalentLevel(), 0);
  EXPECT_EQ(Uploads(), std::vector<std::string>{"CallFortBoyard(300,60,1)"});
  EXPECT_EQ(Panels().back(), "GameOverInterface(GameOver,Red Dunes,60,6,9,4,1,1,25,300,[0,0,0,0],true)");
}

TEST_F(EndGameProcessTest, TheCurrencyBTheRunsDebrisPaidReachesTheSaveUpToItsCap) {
  const struct {
    int before, collected, after;
  } cases[] = {{0, 10, 10}, {4, 0, 4}, {9995, 10, 9999}};
  // The third case would reach 10005 and is held at 9999.
  for (const auto& c : cases) {
    SM::SetCurrencyB(c.before);
    FinishRun("LVL10", 300, 60.9f, 25, false, 6);
    // StoreData has no argument for this currency, so the amount is written to the stored results
    // before the hub reads them.
    EndGameDataStorer::instance->collectedResourcesB = c.collected;
    hub->CheckGameResult();
    EXPECT_EQ(SM::CurrencyB(), c.after) << c.before << " + " << c.collected;
    ASSERT_FALSE(EndGameDataStorer::instance);
  }
}

// Run and Infinity upload the score, distance and zone, and Infinity does so even without the
// check. Daily needs the check to have been reached. Obj and Tuto upload nothing.
TEST_F(EndGameProcessTest, TheUploadDependsOnTheMissionType) {
  const struct {
    MissionType type;
    bool reachedCheck;
    const char* upload;  // empty: nothing uploaded
  } cases[] = {
      {MissionType::Run, true, "CallFortBoyard(700,80,1)"},
      {MissionType::Infinity, false, "CallFortBoyard(700,80,1)"},
      {MissionType::Daily, true, "CallFortBoyard(10,0,4)"},  // the difficulty as the score, zone 4
      {MissionType::Daily, false, ""},
      {MissionType::Obj, true, ""},
      {MissionType::Tuto, true, ""},
  };
  for (const auto& c : cases) {
    NotBuiltYet::Clear();
    // The log gathers the uploads of all cases, so the number already there is noted and those
    // entries are cut off before comparing.
    const size_t before = Uploads().size();
    WorldGenManager::currentMissionType = c.type;
    FinishRun("LVL10", 700, 80.2f, 0, c.reachedCheck, 0);
    hub->EndGameProcess();
    std::vector<std::string> uploads = Uploads();
    uploads.erase(uploads.begin(), uploads.begin() + static_cast<long>(before));
    EXPECT_EQ(uploads, c.upload[0] ? std::vector<std::string>{c.upload} : std::vector<std::string>{})
        << static_cast<int>(c.type) << " " << c.reachedCheck;
    Step();
  }
  // A Daily run with no current mission uploads nothing.
  NotBuiltYet::Clear();
  const size_t before = Uploads().size();
  WorldGenManager::currentMissionType = MissionType::Daily;
  FinishRun("LVL10", 700, 80.2f, 0, true, 0);
  // Cleared after FinishRun, which needs a current mission for its objectives. Daily takes its
  // score from the mission's difficulty, so without one there is nothing to send.
  registry->SetCurrentMission(nullptr);
  hub->EndGameProcess();
  EXPECT_EQ(Uploads().size(), before);
  EXPECT_TRUE(log.Contains("a Daily run without a current mission, nothing uploaded"));
}

TEST_F(EndGameProcessTest, AZoneOutsideTheNameTableGivesAnEmptyName) {
  WorldGenManager::currentZonePlaying = 7;
  FinishRun("LVL10", 1, 1, 0, false, 0);
  hub->EndGameProcess();
  // The two commas in a row are the empty name. Searching backwards from position 0 matches just
  // the start of the string.
  EXPECT_EQ(Panels().back().rfind("GameOverInterface(GameOver,,1,", 0), 0u);
  EXPECT_TRUE(log.Contains("no zone name for zone 7"));
  EXPECT_EQ(IdleGameManager::ZoneName(-1), "");
  EXPECT_EQ(IdleGameManager::ZoneName(0), "Green Fields");
}

// With no panel there is no close to wait for, so the processing itself moves the counters to the
// statistics and resets the tally. The 3 collected are still paid.
TEST_F(EndGameProcessTest, WithoutAHubInterfaceThePanelsCloseStillResetsTheTally) {
  Destroy(UIManager::instance->gameObject());
  Step();
  FinishRun("LVL10", 10, 5, 3, false, 2);
  hub->EndGameProcess();
  EXPECT_TRUE(log.Contains("no hub interface, the game-over panel is not shown"));
  EXPECT_EQ(SM::CurrencyA(), 3);
  EXPECT_EQ(SM::KilledEnemies(), 4);
  EXPECT_EQ(tally->killedEnemiesTotal, 0);
}

TEST_F(EndGameProcessTest, RewardsArePaidOnlyForAGradeListThatFitsTheCurrentMission) {
  registry->SetCurrentMission(registry->GetMissionByName("LVL10"));
  // In an objective's grade, 2 is a first completion and pays 18, 3 is a repeat and pays 3, while
  // 1 and 0 pay nothing. The final grade, for the mission, uses 1 for the first completion and 2
  // for a repeat. Three objectives therefore need exactly four grades, and a list of any other
  // length pays nothing at all.
  const struct {
    std::vector<int> grades;
    int paid;
  } cases[] = {
      {{}, 0}, {{2, 2}, 0}, {{2, 2, 2, 1, 0}, 0},  // the wrong length
      {{0, 1, 3, 0}, 3},                          // met before only and never met pay nothing
      {{2, 0, 0, 0}, 18}, {{3, 3, 3, 2}, 12}, {{2, 3, 3, 1}, 18 + 3 + 3 + 18},
  };
  for (const auto& c : cases) {
    SM::SetCurrencyA(0);
    hub->GiveMissionReward(c.grades);
    EXPECT_EQ(SM::CurrencyA(), c.paid) << ::testing::PrintToString(c.grades);
  }
  registry->SetCurrentMission(nullptr);
  SM::SetCurrencyA(0);
  // The same grades would pay 72 with the mission current; without one there is no length to match
  // and no payment.
  hub->GiveMissionReward({2, 2, 2, 1});
  EXPECT_EQ(SM::CurrencyA(), 0);
  // A reward whose code is not registered still redraws the badges.
  (*SM::NewsDisplay())[5] = true;
  // Flag 5 is set directly in the save, and badge 2 lights up just when the redraw runs, which
  // shows that an unknown code does not end the call early.
  hub->GiveReward("SHSK99");
  EXPECT_TRUE(ui->newsIconGO[2]->activeSelf());
}

// No run is stored here, so the hub goes by the tutorial state. State 1 starts the hub tutorial,
// or logs when there is no manager for it, and leaves the welcome-back flag unset. State 2 logs
// that there is no result and sets the flag.
TEST_F(EndGameProcessTest, WithoutResultsTheHubStartsTheTutorialOrMarksTheWelcomeBack) {
  SM::SetTutorialState(1);
  hub->CheckGameResult();
  EXPECT_TRUE(log.Contains("no tutorial manager, the hub tutorial does not start"));
  GameObject* welcome = GameObject::Create("HubTutorialPanel0");
  GameObject::Create("Tutorial")->AddComponent<TutorialUIManager>()->tutoPanels = {welcome};
  // Hidden before the second check, so that its being active afterwards comes from the tutorial
  // start.
  welcome->SetActive(false);
  hub->CheckGameResult();
  EXPECT_TRUE(welcome->activeSelf());  // the hub tutorial's first panel
  EXPECT_FALSE(hub->shouldWelcomeBack);
  SM::SetTutorialState(2);
  hub->CheckGameResult();
  EXPECT_TRUE(log.Contains("No End Game Result"));
  EXPECT_TRUE(hub->shouldWelcomeBack);
}

}  // namespace

namespace {

TEST_F(EndGameProcessTest, APauseOnTheOpenPanelSavesTheRunsCountersAndLeavesThemToTheClose) {
  FinishRun("LVL10", 900, 40.2f, 0, true, 6);
  hub->EndGameProcess();
  ASSERT_TRUE(ui->GameOverPanelOpen());
  EXPECT_EQ(SM::KilledEnemies(), 0);
  // A pause (a video shown over the panel) saves; the tally still counts what the panel adds.
  hub->OnApplicationPause(true);
  EXPECT_EQ(SM::KilledEnemies(), 0) << "the lifetime statistics wait for Continue";
  EXPECT_EQ(tally->killedEnemiesTotal, 4);
  // A chest opened while the panel is up belongs to the same run, and the close counts it along
  // with the kills.
  tally->IncreaseOpenedChest();
  hub->OnApplicationPause(false);
  hub->OnApplicationPause(true);
  hub->OnApplicationPause(false);
  EXPECT_TRUE(ui->GameOverPanelOpen()) << "the panel stays until Continue";
  ui->OnClickGameOverClose();
  EXPECT_EQ(SM::KilledEnemies(), 4) << "counted once, at the close";
  EXPECT_EQ(SM::OpenedChest(), 1);
  EXPECT_EQ(tally->killedEnemiesTotal, 0);
  // The tally is empty after the close, so a later pause has nothing left to add and the total
  // stays at 4.
  hub->OnApplicationPause(true);
  EXPECT_EQ(SM::KilledEnemies(), 4);
}

}  // namespace
