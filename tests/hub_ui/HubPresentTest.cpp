// The hourly present and the chests' video in the loaded hub, on the game's web service at a
// fixed clock: the present due an hour after its claim, claimed once through its video, the
// ways its video can fail; the run's chests for every way their video can end; and a level
// reached through chest loot giving its gifts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CanvasScript.h"
#include "core/SavableManager.h"
#include "hub/AdMobCache.h"
#include "hub/IdleGameManager.h"
#include "hub_ui/ChestObjectScript.h"
#include "hub_ui/GameOverPanelScript.h"
#include "hub_ui/UIManager.h"
#include "platform/WebRequest.h"
#include "platform/ads/RewardedVideoService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/ArcadeGameManager.h"
#include "run/ScriptedPlayer.h"
#include "tests/hub/LoaderTestFixture.h"

namespace {

using SM = SavableManager;
constexpr int kNow = static_cast<int>(LocalService::kEpoch);

class HubPresentTest : public HubLoadingTest {
protected:
  void TearDown() override {
    WebClient::SetOffline(false);
    ArcadeGameManager::chestLootArray = {-1, -1, -1, -1, -1};
    HubLoadingTest::TearDown();
  }
  // A named player past the tutorial whose save was last read at kNow and whose present was
  // claimed at `timerToChest`, on disk as in play.
  void PrepareSave(int timerToChest, const std::string& talents = "AUTO05", bool stopPub = false) {
    UseRecord(1000, talents);
    SM::PlayerData->timerToServer = kNow;
    SM::PlayerData->timerToChest = timerToChest;
    SM::PlayerData->lastMissionTimer = kNow;
    SM::PlayerData->playerName = "Nova";
    SM::PlayerData->tutorialState = 2;
    SM::PlayerData->stopPub = stopPub;
    ASSERT_FALSE(SM::SaveData().empty());
    ResetProcessState();
  }
  void UseAdverts(AdvertMode mode) {
    AdvertSettings settings;
    settings.mode = mode;
    RewardedVideoService::Configure(settings);
  }
  UIManager* LoadedHub() {
    Loader* loader = LoadHub();
    TraceLoading(loader);
    EXPECT_TRUE(loader->loadingFinished());
    StepSeconds(2.5f);  // the video asked for at the loading's step 5 has come (or failed)
    ui = UIManager::instance.get();
    EXPECT_TRUE(ui && ui->presentButton && ui->claimButton);
    return ui;
  }
  // The service's clock moves on and the hub's next poll reads it.
  void Poll(int seconds) {
    service_->Advance(seconds);
    StepSeconds(10.0f);
  }
  bool PresentDue() const {
    return ui->presentButton->IsInteractable() && ui->presentTextCountDown->text() == "BONUS!" &&
           ui->smallNotifGO[0]->activeSelf();
  }
  bool ClaimShown() const { return ui->claimButton->gameObject()->activeSelf(); }
  static bool IsOpen(const std::string& name) {
    const CanvasScript* p = CanvasScript::Find(name);
    return p && p->canvas && p->canvas->enabled();
  }
  int ShownChests() const {
    int n = 0;
    for (const Ref<ChestObjectScript>& chest : ui->chestGOArray) n += chest->gameObject()->activeSelf();
    return n;
  }
  int Said(const std::string& what) const { return static_cast<int>(log.Count(what)); }

  UIManager* ui = nullptr;
};

TEST_F(HubPresentTest, ThePresentIsDueAnHourAfterItsClaimAndIsClaimedOnceThroughItsVideo) {
  PrepareSave(kNow);
  ASSERT_TRUE(LoadedHub());
  EXPECT_TRUE(IsOpen("Present"));
  EXPECT_FALSE(PresentDue());
  EXPECT_EQ(ui->presentTextCountDown->text(), "1:01");
  Poll(3590);
  Poll(10);  // exactly an hour: not yet
  EXPECT_FALSE(PresentDue());
  EXPECT_EQ(ui->presentTextCountDown->text(), "0:01");
  Poll(10);
  ASSERT_TRUE(PresentDue());
  const int readAt = SM::TimerToServer();
  EXPECT_EQ(readAt, kNow + 3610);

  // The present's video, then its claim button.
  ui->presentButton->Press();
  EXPECT_FALSE(ui->presentButton->IsInteractable());
  Step();
  EXPECT_TRUE(RewardedVideoService::IsShowing());
  StepSeconds(6.0f);
  ASSERT_TRUE(ClaimShown());
  ui->presentButton->Press();  // the claim is waiting: the present's button does nothing
  EXPECT_EQ(Said("AdMob Cache: Showing loaded Ads"), 1);

  const int currencyA = SM::CurrencyA();
  ui->claimButton->Press();
  // The hour starts again at once, before the clock's answer: no second claim meanwhile.
  EXPECT_EQ(SM::TimerToChest(), readAt);
  EXPECT_FALSE(ClaimShown());
  EXPECT_FALSE(PresentDue());
  ui->SucceedPresent();
  EXPECT_EQ(Said("UIManager: the present opens five chests"), 1);
  IdleGameManager::instance->CheckChestAvailable(readAt + 7200, SM::TimerToChest());
  EXPECT_FALSE(PresentDue()) << "a poll while the claim's reading waits leaves the present claimed";

  // Five chests of rarity 1, granted at once, with no video button and the present's title.
  GameOverPanelScript* panel = ui->gameOverPanel.get();
  EXPECT_TRUE(IsOpen("GameOver"));
  EXPECT_TRUE(ui->PresentPanelOpen());
  ASSERT_EQ(ShownChests(), 5);
  for (const Ref<ChestObjectScript>& chest : ui->chestGOArray) {
    EXPECT_EQ(chest->shownRarity, 1);
    EXPECT_TRUE(chest->GetComponent<Button>()->IsInteractable());
  }
  EXPECT_FALSE(panel->advertPanelButton->gameObject()->activeSelf());
  EXPECT_TRUE(panel->chestTitles[0]->activeSelf());
  EXPECT_FALSE(panel->scorePartGO->activeSelf());
  EXPECT_TRUE(ui->currentChestLootList.empty()) << "the present's loot is not left waiting";
  const int granted = SM::CurrencyA();
  EXPECT_GT(granted, currencyA);
  // A chests' reward now (a late event) grants nothing.
  ui->CallCloseAdPanel();
  EXPECT_EQ(SM::CurrencyA(), granted);

  // The clock's answer moves the hour to the service's time.
  Step();
  EXPECT_EQ(SM::TimerToChest(), SM::TimerToServer());
  for (const Ref<ChestObjectScript>& chest : ui->chestGOArray) chest->GetComponent<Button>()->Press();
  StepSeconds(2.0f);
  EXPECT_TRUE(panel->continueButton->gameObject()->activeSelf());
  panel->continueButton->Press();
  EXPECT_TRUE(IsOpen("UIBase") && IsOpen("Present"));
  EXPECT_EQ(SM::CurrencyA(), granted);
  EXPECT_FALSE(log.Contains("the hub tutorial starts"));
}

TEST_F(HubPresentTest, AVideoClosedWithoutItsRewardLetsThePresentBePressedAgain) {
  UseAdverts(AdvertMode::CloseOnly);
  PrepareSave(kNow - 7200);
  ASSERT_TRUE(LoadedHub());
  ASSERT_TRUE(PresentDue());
  ui->presentButton->Press();
  StepSeconds(5.5f);
  EXPECT_FALSE(ui->presentButton->IsInteractable()) << "the reward may still follow the closing";
  StepSeconds(1.0f);
  EXPECT_EQ(Said("the present's video was not watched"), 1);
  EXPECT_TRUE(ui->presentButton->IsInteractable());
  EXPECT_FALSE(ClaimShown());
  EXPECT_EQ(SM::TimerToChest(), kNow - 7200) << "nothing was claimed";
}

TEST_F(HubPresentTest, WithNoVideoLoadedThePresentWaitsForTheClocksNextCheck) {
  UseAdverts(AdvertMode::NoFill);
  PrepareSave(kNow - 7200);
  ASSERT_TRUE(LoadedHub());
  ASSERT_TRUE(PresentDue());
  ui->presentButton->Press();
  EXPECT_TRUE(log.Contains("no video for the present yet"));
  EXPECT_FALSE(ui->presentButton->IsInteractable());
  Poll(10);
  EXPECT_TRUE(PresentDue());
  EXPECT_FALSE(ClaimShown());
}

TEST_F(HubPresentTest, WithAdvertsSwitchedOffThePresentIsClaimedWithoutAVideo) {
  PrepareSave(kNow - 7200, "AUTO05", true);
  ASSERT_TRUE(LoadedHub());
  ASSERT_TRUE(PresentDue());
  EXPECT_EQ(ui->presentButtonImage->sprite(), ui->presentIconSprites[0]);
  ui->presentButton->Press();
  EXPECT_TRUE(ClaimShown());
  EXPECT_EQ(Said("AdMob Cache: Showing loaded Ads"), 0);
  ui->claimButton->Press();
  EXPECT_EQ(ShownChests(), 5);
}

// The scripted player, in a hub whose present is due, claims it and opens its five chests.
TEST_F(HubPresentTest, TheScriptedPlayerClaimsADuePresentAndOpensItsChests) {
  PrepareSave(kNow - 7200);
  ScriptedPlayer* player = ScriptedPlayer::Create();
  player->runsToPlay = 0;  // it stays in the hub
  player->lookRoundHub = false;  // and looks at the present only
  Loader* loader = LoadHub();
  const int currencyA = 1000;
  auto done = [&] {
    return log.Contains("UIManager: the present opens five chests") && !UIManager::instance->GameOverPanelOpen();
  };
  for (int i = 0; i < 60 * 40 && !done(); ++i) Step();
  ASSERT_TRUE(loader->loadingFinished());
  ui = UIManager::instance.get();
  EXPECT_EQ(player->presentsClaimed, 1);
  EXPECT_TRUE(log.Contains("scripted player: taps the present"));
  EXPECT_TRUE(log.Contains("UIManager: the present opens five chests"));
  EXPECT_FALSE(ui->GameOverPanelOpen()) << "it opened the five chests and went on";
  for (const Ref<ChestObjectScript>& chest : ui->chestGOArray) EXPECT_FALSE(chest->gameObject()->activeSelf());
  EXPECT_GT(SM::CurrencyA(), currencyA);
  EXPECT_FALSE(PresentDue());
  StepSeconds(30.0f);
  EXPECT_EQ(player->presentsClaimed, 1) << "claimed once in the hour";
}

// The scripted player on a run's panel whose video is skipped: Continue appears beside the
// video button, it leaves without the chests' loot.
TEST_F(HubPresentTest, TheScriptedPlayerLeavesAPanelWhoseVideoWasClosedWithoutReward) {
  UseAdverts(AdvertMode::CloseOnly);
  PrepareSave(kNow);
  ScriptedPlayer* player = ScriptedPlayer::Create();
  player->runsToPlay = 0;
  player->lookRoundHub = false;  // the game-over panel alone
  ASSERT_TRUE(LoadedHub());
  ArcadeGameManager::chestLootArray = {2, 0, -1, -1, -1};
  ui->GameOverInterface("GameOver", "Home Front", 10, 0, 0, 5, 0, 0, 20, 300, {}, false);
  const int currencyA = SM::CurrencyA();
  for (int i = 0; i < 60 * 20 && ui->GameOverPanelOpen(); ++i) Step();
  EXPECT_FALSE(ui->GameOverPanelOpen()) << "the player could not leave the panel";
  EXPECT_EQ(Said("the chests' video was not watched"), 1);
  EXPECT_EQ(Said("UIManager L.1297"), 0);
  EXPECT_EQ(SM::CurrencyA(), currencyA) << "no chest was granted";
  EXPECT_GE(player->gameOverTaps, 2) << "the video button, then Continue";
}

// The run's game-over panel with two chests, for each way the chests' video can end.
struct VideoCase {
  const char* name;
  AdvertMode mode;
  bool offline;
  bool granted;      // the chests' loot granted
  bool continueNow;  // Continue shows before any chest is opened
};

class ChestsVideoTest : public HubPresentTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(ChestsVideoTest, TheLootIsGrantedOnlyForAWatchedVideoAndThePlayerCanAlwaysGoOn) {
  const VideoCase& c = GetParam();
  UseAdverts(c.mode);
  WebClient::SetOffline(c.offline);
  PrepareSave(kNow);
  ASSERT_TRUE(LoadedHub());
  ArcadeGameManager::chestLootArray = {0, 1, -1, -1, -1};
  ui->GameOverInterface("GameOver", "Home Front", 10, 0, 0, 5, 0, 0, 20, 300, {}, false);
  GameOverPanelScript* panel = ui->gameOverPanel.get();
  ASSERT_TRUE(panel->advertPanelButton->gameObject()->activeSelf());
  ASSERT_EQ(ui->currentChestLootList.size(), 2u);
  EXPECT_FALSE(panel->continueButton->gameObject()->activeSelf());
  panel->advertPanelButton->Press();
  StepSeconds(5.0f + 2.0f + AdMobCache::kRewardAfterClose);
  EXPECT_EQ(ui->currentChestLootList.empty(), c.granted);
  EXPECT_EQ(Said("UIManager L.1297"), c.granted ? 1 : 0);
  EXPECT_EQ(panel->continueButton->gameObject()->activeSelf(), c.continueNow);
  for (const Ref<ChestObjectScript>& chest : ui->chestGOArray)
    if (chest->gameObject()->activeSelf()) {
      EXPECT_EQ(chest->GetComponent<Button>()->IsInteractable(), c.granted);
    }
  if (c.granted) {
    for (const Ref<ChestObjectScript>& chest : ui->chestGOArray)
      if (chest->gameObject()->activeSelf()) chest->GetComponent<Button>()->Press();
  } else {
    EXPECT_EQ(panel->advertPanelText->text(), "Ad is loading, please retry in a few second");
  }
  ASSERT_TRUE(panel->continueButton->gameObject()->activeSelf());
  panel->continueButton->Press();
  EXPECT_FALSE(ui->GameOverPanelOpen());
  EXPECT_TRUE(IsOpen("UIBase"));
  // A reward that arrives after Continue grants nothing.
  AdMobCache::instanceHandle->HandleRewardBasedVideoClosed();
  AdMobCache::instanceHandle->HandleRewardBasedVideoRewarded("Reward", 1);
  ui->CallCloseAdPanel();
  Step(2);
  EXPECT_EQ(Said("UIManager L.1297"), c.granted ? 1 : 0);
  EXPECT_TRUE(ui->currentChestLootList.empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryEnding, ChestsVideoTest,
    ::testing::Values(VideoCase{"Watched", AdvertMode::Filled, false, true, false},
                      VideoCase{"RewardAfterTheClosing", AdvertMode::CloseThenReward, false, true, false},
                      VideoCase{"ClosedWithoutReward", AdvertMode::CloseOnly, false, false, true},
                      VideoCase{"LeftForTheAdvertiser", AdvertMode::LeftAppThenClose, false, false, true},
                      VideoCase{"ShowRefused", AdvertMode::ShowFails, false, false, true},
                      VideoCase{"NeverOpened", AdvertMode::Expired, false, false, true},
                      VideoCase{"NoFill", AdvertMode::NoFill, false, false, true},
                      VideoCase{"Offline", AdvertMode::LoadError, true, false, true}),
    [](const ::testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.name); });

// A save one talent level short of level 3: a chest's talent loot crosses it and the level's
// gifts come with it (the third turret among them).
TEST_F(HubPresentTest, ALevelReachedThroughChestLootGivesItsGifts) {
  PrepareSave(kNow, "AUTO10PLSM10LASE01");
  ASSERT_TRUE(LoadedHub());
  ASSERT_EQ(IdleGameManager::instance->playerCurrentLevel, 2);
  auto thirdTurret = [] {
    const std::vector<std::string>* weapons = SM::TypeOfWeapon();
    return weapons && weapons->size() > 2 ? (*weapons)[2] : std::string("none");
  };
  const std::string turret = thirdTurret();
  ArcadeGameManager::chestLootArray = {0, -1, -1, -1, -1};
  ui->GameOverInterface("GameOver", "Home Front", 10, 0, 0, 5, 0, 0, 20, 300, {}, false);
  ui->currentChestLootList = {{"LASE"}};
  ui->gameOverPanel->advertPanelButton->Press();
  StepSeconds(7.0f);
  EXPECT_EQ(Said("UIManager L.1297"), 1);
  EXPECT_EQ(IdleGameManager::instance->playerCurrentLevel, 3);
  EXPECT_TRUE(log.Contains("Level UP! to level 3"));
  EXPECT_NE(turret, "Bolter");
  EXPECT_EQ(thirdTurret(), "Bolter") << "the third turret, level 3's gift";
}

}  // namespace
