// Whole runs played headless by the scripted finger and handed to the hub, whose loading
// grades them, pays them and uploads their scores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CanvasScript.h"
#include "core/NotBuiltYet.h"
#include "core/SavableManager.h"
#include "core/TreeConverter.h"
#include "hub/ButtonParameter.h"
#include "hub/MissionHandOff.h"
#include "hub/MissionTracker.h"
#include "hub_ui/ChestObjectScript.h"
#include "hub_ui/GameOverPanelScript.h"
#include "hub_ui/UIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/Random.h"
#include "run/ActionTracker.h"
#include "run/ArcadeLoader.h"
#include "run/EndGameDataStorer.h"
#include "run/ScriptedPlayer.h"
#include "run/WorldGenManager.h"
#include "tests/hub/HubCallRecords.h"
#include "tests/hub/LoaderTestFixture.h"

namespace {

using SM = SavableManager;

// What the run handed over, seen in the frame its results carrier appeared.
struct Finished {
  int score = 0;
  float distance = 0;
  int collected = 0;
  bool reachedCheck = false;
  int kills = 0;
  int ores = 0;
  int marked = 0;
};

class RunToHubTest : public HubLoadingTest {
protected:
  void TearDown() override {
    MissionHandOff::directStartMission.clear();
    HubLoadingTest::TearDown();
  }

  // Steps the run until it has handed its results over and the hub has loaded.
  Finished PlayUntilTheHubHasLoaded(float maxSeconds) {
    Finished run;
    bool seen = false;
    for (int i = 0; i < static_cast<int>(60 * maxSeconds); ++i) {
      Step();
      if (!seen && EndGameDataStorer::instance && ActionTracker::instance) {
        seen = true;
        const EndGameDataStorer& carrier = *EndGameDataStorer::instance;
        const ActionTracker& tally = *ActionTracker::instance;
        run = {carrier.lastGameScore, carrier.lastGameDistance, carrier.collectedResourcesA, tally.shouldLaunchCheck,
               tally.killedEnemiesTotal, tally.gatheredOre, tally.killedMarkedTotal};
      }
      Loader* hub = seen ? GameObject::FindObjectOfType<Loader>() : nullptr;
      if (hub && hub->loadingFinished()) break;
    }
    EXPECT_TRUE(seen) << "the run never ended";
    Loader* hub = GameObject::FindObjectOfType<Loader>();
    EXPECT_TRUE(hub && hub->loadingFinished()) << "the hub never finished loading";
    return run;
  }

  void StartDirectRun(const std::string& mission) {
    MissionHandOff::directStartMission = mission;
    ScriptedPlayer::Create();
    Load("ArcadeScene");
  }

  std::vector<std::string> Panels() const { return HubCallRecords::Panels(log); }
  std::vector<std::string> Uploads() const { return HubCallRecords::Uploads(log); }
  static std::vector<std::string> Recorded(const std::string& prefix) { return HubCallRecords::Recorded(prefix); }
  static std::string Field(const std::string& call, size_t index) {
    std::string inner = call.substr(call.find('(') + 1);
    size_t start = 0;
    for (size_t i = 0; i < index; ++i) start = inner.find(',', start) + 1;
    return inner.substr(start, inner.find(',', start) - start);
  }
};

TEST_F(RunToHubTest, AnAutoplayedRunIsGradedPaidAndUploadedByTheHubsLoading) {
  Random::Seed(11);
  StartDirectRun("ZONE01");
  const int before = PlayerSettings().amountCurrencyA;  // a new player's record
  const Finished run = PlayUntilTheHubHasLoaded(400);
  ASSERT_TRUE(run.reachedCheck) << "this seed's run reaches the objective check";

  const std::vector<std::string> panels = Panels();
  ASSERT_EQ(panels.size(), 1u);
  const std::string& panel = panels[0];
  const std::string grades = panel.substr(panel.find('[') + 1, panel.find(']') - panel.find('[') - 1);
  // A new player meets each objective for the first time: 15 per objective met and 15 when
  // all three are, at level 1.
  int met = 0;
  for (char g : grades) met += g == '2';
  ASSERT_GT(met, 0) << grades;
  const int reward = 15 * met + (grades.back() == '1' ? 15 : 0);
  EXPECT_EQ(SM::CurrencyA(), before + run.collected + reward) << grades;
  EXPECT_TRUE(log.Contains("IDLE GAME MANAGER: launching obj check !"));

  const MissionDetails* mission = MissionTracker::instance->GetMissionByName("ZONE01");
  EXPECT_EQ(mission->missionBestScore, run.score);
  EXPECT_EQ(mission->missionBestDistance, static_cast<int>(run.distance));
  EXPECT_EQ(static_cast<int>(std::count(mission->objectivesSuccess.begin(), mission->objectivesSuccess.end(), true)), met);
  EXPECT_NE(SM::BestScoreAndDistance().find(std::to_string(run.score)), std::string::npos);
  EXPECT_EQ(Uploads(),
            std::vector<std::string>{"CallFortBoyard(" + std::to_string(run.score) + "," +
                                     std::to_string(static_cast<int>(run.distance)) + ",0)"});
  // The upload reaches the web service's board of zone 0.
  for (int i = 0; i < 10 && !log.Contains("Sending succeed"); ++i) Step();
  EXPECT_TRUE(log.Contains("Sending succeed"));
  ServiceRequest board;
  board.method = "GET";
  board.path = WebService::kGamePath;
  board.query = {{"rquest", "read_Score_Kelva_Vask_New"}, {"device_id", kDeviceId}, {"planet_id", "0"}};
  const std::string entries = service_->commands().Handle(board).body;
  EXPECT_NE(entries.find("|" + std::to_string(run.score) + "|" + std::to_string(static_cast<int>(run.distance)) + "|1"),
            std::string::npos)
      << entries;
  // The zone's name comes from the level generator's table; the run's counters are shown.
  ASSERT_TRUE(WorldGenManager::instance);
  EXPECT_EQ(Field(panel, 1), WorldGenManager::instance->zoneNames.at(0));
  EXPECT_EQ(Field(panel, 5), std::to_string(run.kills));
  EXPECT_EQ(Field(panel, 9), std::to_string(run.score));
  // The game-over panel is open with the run's figures; the lifetime statistics wait for
  // its close.
  UIManager* ui = UIManager::instance.get();
  ASSERT_TRUE(ui && ui->gameOverPanel);
  const GameOverPanelScript* shown = ui->gameOverPanel.get();
  EXPECT_TRUE(CanvasScript::Find("GameOver")->gameObject()->activeInHierarchy());
  EXPECT_TRUE(ui->GameOverPanelOpen());
  EXPECT_EQ(shown->titleText->text(), WorldGenManager::instance->zoneNames.at(0));
  EXPECT_EQ(shown->resultsText[5]->text(), std::to_string(run.score));
  EXPECT_EQ(shown->resultsText[4]->text(), std::to_string(run.collected));
  EXPECT_EQ(SM::KilledEnemies(), 0);
  // The scripted player opens the chests (after the video when one is asked for) and taps
  // Continue, which leads back to the base view.
  const ScriptedPlayer* player = GameObject::FindObjectOfType<ScriptedPlayer>();
  ASSERT_NE(player, nullptr);
  for (int i = 0; i < 60 * 30 && UIManager::instance && UIManager::instance->GameOverPanelOpen(); ++i) Step();
  ASSERT_TRUE(UIManager::instance);
  EXPECT_FALSE(UIManager::instance->GameOverPanelOpen()) << "the panel was never left";
  EXPECT_GT(player->gameOverTaps, 0);
  EXPECT_TRUE(CanvasScript::Find("UIBase")->gameObject()->activeInHierarchy());
  // Its close added the counters to the lifetime statistics and reset the tally.
  EXPECT_EQ(SM::KilledEnemies(), run.kills);
  EXPECT_EQ(ActionTracker::instance->killedEnemiesTotal, 0);
  EXPECT_FALSE(EndGameDataStorer::instance);
  // Back in the hub the catalogue holds the run's talents again.
  ASSERT_TRUE(ButtonParameter::Find("AUTO"));
  EXPECT_EQ(ButtonParameter::Find("AUTO")->TalentLevel(), 1);
  EXPECT_EQ(ButtonParameter::Find("TURR")->TalentLevel(), 1);
}

TEST_F(RunToHubTest, ADirectRunOfANewPlayerHasItsTalentsAfterAHubLeftInTheSameProcess) {
  // A hub's catalogue was registered and its scene is gone: its entries stay in the map.
  LoadHub();
  Step(3);
  ASSERT_TRUE(ButtonParameter::AnyRegistered());
  ResetProcessState();
  Load("ArcadeScene");
  ASSERT_FALSE(ButtonParameter::AnyRegistered());
  auto* loader = GameObject::FindObjectOfType<ArcadeLoader>();
  for (int i = 0; i < 240 && !loader->loadingFinished(); ++i) Step();
  ASSERT_TRUE(loader->loadingFinished());
  // The first strings come from the data: AUTO and TURR at level 1, and so the ship has life
  // and damage.
  EXPECT_EQ(SM::StringTalentTree().substr(0, 6), "AUTO01");
  EXPECT_NE(SM::StringTalentTree().find("TURR01"), std::string::npos);
  EXPECT_NE(SM::StringColorSelect().find("SHSK0101"), std::string::npos);
  ASSERT_TRUE(TreeConverter::instance);
  EXPECT_GT(TreeConverter::instance->shipMaxHealth, 0);
  EXPECT_GT(TreeConverter::instance->autoCanonDMG, 0);
  EXPECT_FALSE(log.Contains("No Button Parameter found"));
}

TEST_F(RunToHubTest, ASecondRunInOneProcessIsGradedOnItsOwnCounters) {
  Random::Seed(11);
  StartDirectRun("INFINITY");
  const Finished first = PlayUntilTheHubHasLoaded(200);
  ASSERT_GT(first.kills, 0);
  ASSERT_EQ(Panels().size(), 1u);
  UIManager::instance->OnClickGameOverClose();
  const int killsAfterFirst = SM::KilledEnemies();
  EXPECT_EQ(killsAfterFirst, first.kills);

  // The second run launched from the hub as the map's launch button does it, paid with the
  // player's currency C.
  MissionDetails* infinity = MissionTracker::instance->GetMissionByName("INFINITY");
  ASSERT_NE(infinity, nullptr);
  MissionHandOff::Choose(*infinity, MissionType::Infinity);
  SM::SetCurrencyC(UIManager::kRunCost);
  UIManager::instance->LoadArcadeMode();
  const Finished second = PlayUntilTheHubHasLoaded(200);
  EXPECT_EQ(SM::CurrencyC(), 0);

  const std::vector<std::string> panels = Panels();
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_EQ(Field(panels[1], 5), std::to_string(second.kills));
  EXPECT_EQ(Field(panels[1], 3), std::to_string(second.ores));
  EXPECT_EQ(Field(panels[1], 9), std::to_string(second.score));
  EXPECT_EQ(SM::KilledEnemies(), killsAfterFirst);
  UIManager::instance->OnClickGameOverClose();
  EXPECT_EQ(SM::KilledEnemies(), killsAfterFirst + second.kills);
  EXPECT_EQ(Uploads().size(), 2u);
  EXPECT_EQ(infinity->missionBestScore, std::max(first.score, second.score));
}

}  // namespace
