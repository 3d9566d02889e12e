// Choosing a mission and launching its run: the battle button, what a launch charges, the
// order of its steps, and a second or unpaid launch.
#include <gtest/gtest.h>

#include "core/NotBuiltYet.h"
#include "platform/SceneManager.h"
#include "platform/WebRequest.h"
#include "run/ActionTracker.h"
#include "run/WorldGenManager.h"
#include "tests/hub_ui/StarMapFixture.h"

namespace {

TEST_F(StarMapTest, TheBattleButtonAndTheChargeFollowTheMissionTypeAndTheUnlimitedFlag) {
  // `go` is whether the battle button shows once the mission is chosen, and `after` the currency
  // left by the launch, which is read only in rows where `go` is true.
  struct Case {
    const char* mission;
    float currencyC;
    bool unlimited;
    bool go;
    float after;
  } cases[] = {
      {"ZONE01", 29.9f, false, false, 29.9f}, {"ZONE01", 30, false, true, 0},   {"ZONE01", 5, true, true, 5},
      {"INFINITY", 30, false, true, 0},       {"INFINITY", 10, true, true, 10}, {"YIR01", 0, false, true, 0},
      {"DAILY", 12, false, true, 12},
  };
  for (const Case& c : cases) {
    // The previous row may have launched a run and changed scene, so each row starts from a fresh
    // engine and process state.
    Engine::Reset();
    ResetProcessState();
    UIManager* ui = OpenMap(c.currencyC);
    SavableManager::SetInfiniteGraviton(c.unlimited);
    Complete("ZONE01", {true, false, false});
    ui->OpenZoneSelection();
    // The daily mission has a button of its own on the star map, and it must be made available
    // before the press; otherwise the press would select no mission.
    MapButtonScript* button = std::string(c.mission) == "DAILY" ? ui->starMapScript->dailyMissionButton.get()
                                                                : Button(c.mission);
    if (std::string(c.mission) == "DAILY") ui->starMapScript->SetDailyMissionAvaible(true);
    // Inside the fixture `Button` is the helper that finds a map button by mission name, so the
    // component type needs the leading `::`.
    button->GetComponent<::Button>()->Press();
    // The limit is inclusive: 29.9 hides the button for ZONE01 and exactly 30 shows it. With the
    // unlimited flag 5 is enough, and the flag also keeps the launch from charging, so 5 stays 5.
    EXPECT_EQ(GoShown(*ui), c.go) << c.mission << " " << c.currencyC;
    EXPECT_EQ(MissionTracker::instance->currentMission(), Mission(c.mission == std::string("DAILY") ? "DAILY" : c.mission));
    if (!c.go) continue;
    ui->toBattleButton->Press();
    // The charge falls one frame after the press, so the currency can't be read straight away.
    Step(3);
    EXPECT_FLOAT_EQ(SavableManager::CurrencyC(), c.after) << c.mission;
  }
}

TEST_F(StarMapTest, TheLaunchSavesUploadsAndLoadsTheRunOneFrameLater) {
  UIManager* ui = OpenMap(30);
  ui->SetMissionRun(Button("ZONE01"));
  EXPECT_EQ(WorldGenManager::currentMissionType, MissionType::Run);
  EXPECT_EQ(WorldGenManager::startSceneEnum, BiomeScript::BiomeEnum::EnvScene_Campaign);
  ASSERT_TRUE(ActionTracker::instance->currentGameObj);
  // Choosing a mission or opening the map may already have saved, so the launch is measured
  // against this count.
  const size_t saves = log.Count("Game saved!");
  // The save uploads sent to the web service so far.
  const auto uploads = [] {
    size_t n = 0;
    for (const auto& sent : WebClient::Traffic())
      if (sent.url.find("write_SaveString") != std::string::npos) ++n;
    return n;
  };
  const size_t uploadsBefore = uploads();
  // No frame passes between the two calls, so the second finds the first still waiting for its
  // next frame.
  ui->LoadArcadeMode();
  ui->LoadArcadeMode();  // a second request while the first runs is ignored
  EXPECT_TRUE(log.Contains("UI: a run is already being launched"));
  EXPECT_TRUE(ui->loadingScreen->activeSelf());
  EXPECT_FLOAT_EQ(SavableManager::CurrencyC(), 30);  // nothing yet
  Step();
  // One frame later: charged, tables emptied, saved, upload started; the hub still loaded.
  EXPECT_FLOAT_EQ(SavableManager::CurrencyC(), 0);
  EXPECT_EQ(CanvasScript::globalCanvasDictionnary.Size(), 0u);
  EXPECT_EQ(log.Count("Game saved!"), saves + 1);
  EXPECT_EQ(uploads(), uploadsBefore + 1);
  EXPECT_NE(SceneManager::GetSceneByName("IdleScene"), nullptr);
  EXPECT_EQ(SceneManager::GetSceneByName("ArcadeScene"), nullptr);
  // The change of scene needs these further frames; only then is the run scene loaded and the hub
  // gone.
  Step();
  Step();
  EXPECT_NE(SceneManager::GetSceneByName("ArcadeScene"), nullptr);
  EXPECT_EQ(SceneManager::GetSceneByName("IdleScene"), nullptr);
  EXPECT_FLOAT_EQ(SavableManager::CurrencyC(), 0);  // charged once
  // The save written is the charged one.
  SavableManager::ResetForTests();
  // With the record in memory dropped, the 0 has to come from the device save. A save written
  // before the charge would bring back 30 here.
  SavableManager::LoadDeviceSave();
  EXPECT_FLOAT_EQ(SavableManager::CurrencyC(), 0);
}

TEST_F(StarMapTest, ALaunchThatCannotBePaidChargesNothingAndSaysWhy) {
  UIManager* ui = OpenMap(30);
  ui->SetMissionRun(Button("ZONE01"));
  // The currency falls after the mission was chosen with 30 in hand, so the check made at
  // selection no longer holds and the launch has to check the price again.
  SavableManager::SetCurrencyC(12);
  ui->LoadArcadeMode();
  // Three frames are enough for a paid launch to reach ArcadeScene, as the test above shows, so
  // its absence afterwards means the launch was refused.
  Step(3);
  EXPECT_TRUE(log.Contains("UI: the run is not launched: it costs 30 of currency C"));
  EXPECT_FLOAT_EQ(SavableManager::CurrencyC(), 12);
  EXPECT_FALSE(GoShown(*ui));
  EXPECT_NE(SceneManager::GetSceneByName("IdleScene"), nullptr);
  EXPECT_EQ(SceneManager::GetSceneByName("ArcadeScene"), nullptr);
}

TEST_F(StarMapTest, AnUnavailableDailyMissionStillSetsTheDailyType) {
  UIManager* ui = OpenMap();
  // Selecting ZONE01 first gives the daily call a mission to leave in place and an action object
  // to clear.
  ui->SetMissionObj(Button("ZONE01"));
  const MissionDetails* before = MissionTracker::instance->currentMission();
  ui->starMapScript->SetDailyMissionAvaible(false);
  ui->SetMissionDaily(ui->starMapScript->dailyMissionButton.get());
  EXPECT_EQ(WorldGenManager::currentMissionType, MissionType::Daily);
  // The type and the mission now disagree: the type is Daily while the mission is still the
  // earlier one, which is why the battle button must stay hidden.
  EXPECT_EQ(MissionTracker::instance->currentMission(), before);
  EXPECT_FALSE(GoShown(*ui));
  EXPECT_TRUE(Shown(ui->mapRecapGO->rankingParent));
  EXPECT_FALSE(ActionTracker::instance->currentGameObj);  // cleared first
}

TEST_F(StarMapTest, TheTutorialAndADiffWithoutMission) {
  UIManager* ui = OpenMap();
  MissionTracker::instance->SetCurrentMission(nullptr);
  ui->SetMissionObjDiff(0);
  EXPECT_TRUE(log.Contains("UI: can't set diff mission, because no ref mission selected"));
  // The recap of no mission is the reset one.
  ui->UpdateMapRecap(static_cast<int>(MissionType::Run));
  EXPECT_TRUE(Shown(ui->mapRecapGO->selectAMissionGO));
  // The tutorial finds its mission by itself, so it works even from the state with nothing
  // selected.
  ui->SetMissionTuto();
  EXPECT_EQ(MissionTracker::instance->currentMission(), Mission("TUTORIAL"));
  EXPECT_EQ(WorldGenManager::currentMissionType, MissionType::Tuto);
  EXPECT_TRUE(GoShown(*ui));
}

}  // namespace
