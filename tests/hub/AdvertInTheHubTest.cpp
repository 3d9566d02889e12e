// A rewarded video in the loaded hub: the loading's cache has a video by the time the hub is
// shown; watching it pauses the hub (which saves) and pays once; offline nothing is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hub/AdMobCache.h"
#include "hub/LoaderTestFixture.h"
#include "hub_ui/ChestObjectScript.h"
#include "hub_ui/UIManager.h"
#include "hub/MissionHandOff.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/ads/RewardedVideoService.h"
#include "run/ActionTracker.h"
#include "run/EndGameDataStorer.h"
#include "run/ScriptedPlayer.h"

namespace {

class AdvertInTheHubTest : public HubLoadingTest {
protected:
  // The hub, loaded, with its interface (a stand-in until the hub interface exists).
  void LoadedHub() {
    Loader* loader = LoadHub();
    TraceLoading(loader);
    ASSERT_TRUE(loader->loadingFinished());
    if (!UIManager::instance) GameObject::Create("UIManager")->AddComponent<UIManager>();
  }
  // The lifetime statistics the save file holds (the record in play is kept aside meanwhile).
  struct Saved {
    int killedEnemies, openedChests;
  };
  static Saved InTheFile() {
    std::unique_ptr<PlayerSettings> live = std::move(SavableManager::PlayerData);
    SavableManager::LoadData(kSaveFile, "localData.binary");
    const Saved saved{SavableManager::KilledEnemies(), SavableManager::OpenedChest()};
    SavableManager::PlayerData = std::move(live);
    return saved;
  }
  static int LoadRequests() {
    const std::vector<std::string> log = RewardedVideoService::CallLog();
    return static_cast<int>(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l == "LoadAd(spacegame-android-rewarded-video)"; }));
  }
};

TEST_F(AdvertInTheHubTest, AWatchedVideoPausesAndSavesTheHubAndPaysOnce) {
  LoadedHub();
  StepSeconds(2.0f);  // the video asked for at step 5 has come
  ASSERT_TRUE(AdMobCache::CheckIfLoaded());
  ASSERT_FALSE(FileSystem::FileExists(kSaveFile));
  ASSERT_EQ(AdMobCache::ShowAds(CurrentAdsType::bonus), CurrentAdsStatut::available);
  Step();
  EXPECT_TRUE(RewardedVideoService::IsShowing());
  EXPECT_TRUE(FileSystem::FileExists(kSaveFile)) << "the video paused the hub, whose pause saves";
  StepSeconds(5.5f);
  EXPECT_FALSE(RewardedVideoService::IsShowing());
  EXPECT_EQ(log.Count("the present's claim button shows"), 1u);
  EXPECT_TRUE(UIManager::instance->claimButton->gameObject()->activeSelf());
  EXPECT_TRUE(log.Contains("AdManager : distribute result for :bonus"));
  StepSeconds(3.0f);
  EXPECT_EQ(log.Count("the present's claim button shows"), 1u);
}

TEST_F(AdvertInTheHubTest, OfflineEveryShowSaysLoadingAndNothingIsPaid) {
  AdvertSettings offline;
  offline.mode = AdvertMode::NoFill;
  RewardedVideoService::Configure(offline);
  LoadedHub();
  StepSeconds(2.0f);
  EXPECT_TRUE(log.Contains("HandleRewardBasedVideoFailedToLoad event received with message:No fill"));
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(AdMobCache::ShowAds(CurrentAdsType::chests), CurrentAdsStatut::loading);
    StepSeconds(2.5f);
  }
  EXPECT_EQ(LoadRequests(), 3) << "each show asks again once the last load failed";
  EXPECT_FALSE(RewardedVideoService::IsShowing());
  EXPECT_FALSE(log.Contains("the chests' video was watched")) << "no video, no chests released";
}

TEST_F(AdvertInTheHubTest, AfterAPlayedRunTheGameOverCloseClearsTheFlagsAndKeepsTheVideo) {
  MissionHandOff::directStartMission = "INFINITY";
  ScriptedPlayer::Create();
  Load("ArcadeScene");
  bool handedOver = false;
  Loader* hub = nullptr;
  for (int i = 0; i < 60 * 200 && !(hub && hub->loadingFinished()); ++i) {
    Step();
    handedOver = handedOver || EndGameDataStorer::instance;
    hub = handedOver ? GameObject::FindObjectOfType<Loader>() : nullptr;
  }
  MissionHandOff::directStartMission.clear();
  ASSERT_TRUE(hub && hub->loadingFinished()) << "the run never reached the hub";
  // The game-over panel is open; its close (Continue) clears the flags and finds the video
  // the run had asked for. One cache for the run and the hub.
  ASSERT_TRUE(UIManager::instance && UIManager::instance->GameOverPanelOpen());
  EXPECT_FALSE(log.Contains("AdMob Cache: Reseting boolean after GameOver Close"));
  UIManager::instance->OnClickGameOverClose();
  EXPECT_EQ(log.Count("AdMob Cache: Initalize AdMobCache"), 1u);
  EXPECT_TRUE(log.Contains("AdMob Cache: Reseting boolean after GameOver Close"));
  EXPECT_TRUE(log.Contains("AdMob Cache: On ArcadeLaunch Request, but already loaded"));
  EXPECT_EQ(LoadRequests(), 1);
  EXPECT_TRUE(AdMobCache::CheckIfLoaded());
}

// A played run's panel: the video pauses the game (which saves), the chests it releases are
// opened, the player leaves the game once more before Continue. Every save holds the run's
// counters with what was gathered so far, and Continue adds the whole run, chests and all, once.
TEST_F(AdvertInTheHubTest, ChestsOpenedAfterThePanelsVideoCountOnceAtContinue) {
  Random::Seed(11);
  MissionHandOff::directStartMission = "ZONE01";
  ScriptedPlayer::Create();
  Load("ArcadeScene");
  for (int i = 0; i < 60 * 400 && !(UIManager::instance && UIManager::instance->GameOverPanelOpen()); ++i) Step();
  MissionHandOff::directStartMission.clear();
  UIManager* ui = UIManager::instance.get();
  ASSERT_TRUE(ui && ui->GameOverPanelOpen()) << "the run never reached the game-over panel";
  ActionTracker* tally = ActionTracker::instance.get();
  ASSERT_NE(tally, nullptr);
  int chests = 0;
  for (const Ref<ChestObjectScript>& chest : ui->chestGOArray) chests += chest && chest->gameObject()->activeSelf();
  ASSERT_GT(chests, 0) << "this seed's run collects chests";
  const int kills = tally->killedEnemiesTotal;
  ASSERT_GT(kills, 0);
  EXPECT_EQ(SavableManager::KilledEnemies(), 0);

  // The scripted player taps the video, then each chest, then Continue.
  bool videoSeen = false, leftWithChestsOpen = false;
  for (int i = 0; i < 60 * 60 && ui->GameOverPanelOpen(); ++i) {
    Step();
    if (!videoSeen && RewardedVideoService::IsShowing()) {
      videoSeen = true;
      const Saved saved = InTheFile();
      EXPECT_EQ(saved.killedEnemies, kills) << "the video's pause saves the run's counters";
      EXPECT_EQ(saved.openedChests, 0);
      EXPECT_EQ(SavableManager::KilledEnemies(), 0) << "and leaves them to Continue";
      EXPECT_EQ(tally->killedEnemiesTotal, kills);
    }
    if (!leftWithChestsOpen && tally->openedChest == chests) {
      leftWithChestsOpen = true;
      Engine::SetPaused(true);
      const Saved saved = InTheFile();
      EXPECT_EQ(saved.killedEnemies, kills);
      EXPECT_EQ(saved.openedChests, chests) << "the chests opened after the video are saved";
      Engine::SetPaused(false);
    }
  }
  ASSERT_TRUE(videoSeen);
  ASSERT_TRUE(leftWithChestsOpen) << "the chests were not all opened";
  ASSERT_FALSE(ui->GameOverPanelOpen()) << "Continue was not tapped";
  EXPECT_EQ(SavableManager::KilledEnemies(), kills);
  EXPECT_EQ(SavableManager::OpenedChest(), chests);
  EXPECT_EQ(tally->openedChest, 0);
  Engine::SetPaused(true);
  const Saved saved = InTheFile();
  EXPECT_EQ(saved.killedEnemies, kills);
  EXPECT_EQ(saved.openedChests, chests);
  Engine::SetPaused(false);
}

}  // namespace
