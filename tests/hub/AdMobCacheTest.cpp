// The advert cache on the desktop's stand-in service: loads, shows, the payout paid once on
// the main thread by the type shown, failed shows, events from elsewhere, resets.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/PlayerSettings.h"
#include "core/SavableManager.h"
#include "hub/AdMobCache.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/ads/RewardedVideoService.h"
#include "support/HeadlessFixture.h"
#include "support/PauseWitness.h"

namespace {

// Drives the advert cache through a full video: the service is configured, the cache is made and
// asks for a video, time is stepped until it loads, a show is made, and more steps bring its end.
// Results are read from the service's call log, the engine's log and the cache's static flags. The
// service must be configured before the cache is made, because making it sends the first request.
// Tests that loop over cases call SetUp and TearDown themselves to give each case a fresh start.
const SceneBuilderRegistration kScene("AdMobCacheTest_Scene", [](Scene&) {});

int LogCount(const std::string& prefix) {
  const std::vector<std::string> log = RewardedVideoService::CallLog();
  // rfind with position 0 matches at the start of a line only. A count for "LoadAd(" therefore
  // takes in requests the service ignored as well as those it took up.
  return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

class AdMobCacheTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    Load("AdMobCacheTest_Scene");
    SavableManager::PlayerData = std::make_unique<PlayerSettings>();
    GameObject* ui = GameObject::Create("UIManager");
    ui->AddComponent<UIManager>();
    witness = GameObject::Create("Witness")->AddComponent<PauseWitness>();
    // Both baselines are taken after the interface is made, so lines written up to here count for
    // nothing in a case.
    chestsBefore = log.Count("the chests' video was watched");
    saidFrom = log.Lines().size();
  }
  // The player's record is dropped last, so it is still there while the base fixture clears up.
  void TearDown() override {
    HeadlessTest::TearDown();
    SavableManager::PlayerData.reset();
  }

  // The cache with a video loaded (the default fill comes 2 s after the request).
  void CacheWithVideo(AdvertMode mode = AdvertMode::Filled) {
    AdvertSettings settings;
    settings.mode = mode;
    RewardedVideoService::Configure(settings);
    AdMobCache::CreateAdMobCache();
    // A little over the 2 s fill time, so the video has come when the check below is made.
    StepSeconds(2.1f);
    // A failed ASSERT leaves this helper but not the test that called it, which then runs on
    // without a video.
    ASSERT_TRUE(AdMobCache::CheckIfLoaded());
  }

  // The chests' payout is the interface's real release of the chests: counted from the
  // cache's hand-off since this test's set-up.
  int ChestPayouts() const { return static_cast<int>(log.Count("the chests' video was watched") - chestsBefore); }
  // The interface's lines since this test's set-up that hold `what`.
  int Said(const std::string& what) const {
    int n = 0;
    for (size_t i = saidFrom; i < log.Lines().size(); ++i) n += log.Lines()[i].text.find(what) != std::string::npos;
    return n;
  }
  // "chests" is a key for the chest counter; other text is looked for in the log as it stands.
  int PaidBy(const std::string& what) const { return what == "chests" ? ChestPayouts() : Said(what); }
  // Adds both kinds, so a payout to the wrong receiver is counted too.
  int Payouts() const { return ChestPayouts() + Said(kClaimShown); }
  // Static, so the pointers that the case table takes with c_str() stay valid.
  static inline const std::string kClaimShown = "the present's claim button shows";
  size_t chestsBefore = 0;
  size_t saidFrom = 0;

  PauseWitness* witness = nullptr;
};

// Two calls to create lead to one Initialize and one LoadAd, so the second finds the cache already
// there.
TEST_F(AdMobCacheTest, TheCacheIsMadeOnceAndAsksForItsFirstVideo) {
  AdMobCache::CreateAdMobCache();
  AdMobCache::CreateAdMobCache();
  ASSERT_TRUE(AdMobCache::instanceHandle);
  EXPECT_EQ(GameObject::Find("AdMobCache"), AdMobCache::instanceHandle->gameObject());
  EXPECT_TRUE(log.Contains("AdMob Cache: Initalize AdMobCache"));
  EXPECT_EQ(LogCount("Initialize(spacegame-android-app)"), 1);
  EXPECT_EQ(LogCount("LoadAd(spacegame-android-rewarded-video)"), 1);

  // A second cache made by hand gives way.
  GameObject* copy = GameObject::Create("AdMobCache");
  // Starting the copy by hand takes it past the check in CreateAdMobCache, so the component itself
  // has to notice the first instance.
  copy->AddComponent<AdMobCache>()->InitAdMobCache();
  EXPECT_TRUE(log.Contains("Admob: already an instance, detroying new one"));
  Step();
  EXPECT_EQ(AdMobCache::instanceHandle->gameObject()->name(), "AdMobCache");
  EXPECT_EQ(LogCount("Initialize("), 1);
}

// Each entry point has an answer for a missing cache: false, or loading for ShowAds. The empty
// call log shows that none of them reached the service.
TEST_F(AdMobCacheTest, WithoutACacheNothingIsAskedOfTheService) {
  EXPECT_FALSE(AdMobCache::CheckIfLoaded());
  AdMobCache::RequestNewVideo();
  EXPECT_FALSE(AdMobCache::ShowAd());
  EXPECT_EQ(AdMobCache::ShowAds(CurrentAdsType::chests), CurrentAdsStatut::loading);
  EXPECT_TRUE(log.Contains("AdMob, no instance Handle"));
  EXPECT_TRUE(RewardedVideoService::CallLog().empty());
}

// Making the cache has already sent a request, so the one sent by the show is ignored by the
// service while the first is pending.
TEST_F(AdMobCacheTest, WithNothingLoadedAShowAsksForAVideoAndLoadsOneAtATime) {
  AdMobCache::CreateAdMobCache();
  EXPECT_EQ(AdMobCache::ShowAds(CurrentAdsType::bonus), CurrentAdsStatut::loading);
  // The type is stored even though nothing could be shown.
  EXPECT_EQ(AdMobCache::currentAdsType, CurrentAdsType::bonus);
  EXPECT_EQ(LogCount("LoadAd(spacegame-android-rewarded-video) ignored: a load is pending"), 1);
  EXPECT_EQ(LogCount("Show()"), 0);
  StepSeconds(2.1f);
  EXPECT_TRUE(log.Contains("HandleRewardBasedVideoLoaded event received"));
  EXPECT_EQ(AdMobCache::ShowAds(CurrentAdsType::bonus), CurrentAdsStatut::available);
}

TEST_F(AdMobCacheTest, EachWayAVideoEndsPaysOnceOrNotAtAll) {
  struct Case {
    AdvertMode mode;
    CurrentAdsType type;
    CurrentAdsStatut answer;
    const char* paid;  // the interface call, or null for none
    // Closed without its reward: the interface hears it was not watched.
    const char* notWatched;
  };
  const Case cases[] = {
      {AdvertMode::Filled, CurrentAdsType::chests, CurrentAdsStatut::available, "chests", nullptr},
      {AdvertMode::Filled, CurrentAdsType::bonus, CurrentAdsStatut::available, kClaimShown.c_str(), nullptr},
      {AdvertMode::CloseThenReward, CurrentAdsType::chests, CurrentAdsStatut::available, "chests", nullptr},
      {AdvertMode::Duplicated, CurrentAdsType::bonus, CurrentAdsStatut::available, kClaimShown.c_str(), nullptr},
      {AdvertMode::InsideShow, CurrentAdsType::chests, CurrentAdsStatut::available, "chests", nullptr},
      {AdvertMode::CloseOnly, CurrentAdsType::chests, CurrentAdsStatut::available, nullptr,
       "the chests' video was not watched"},
      {AdvertMode::LeftAppThenClose, CurrentAdsType::bonus, CurrentAdsStatut::available, nullptr,
       "the present's video was not watched"},
  };
  for (const Case& c : cases) {
    // The test framework has already run SetUp once, so the first case sets up over it, and the
    // last TearDown is followed by the framework's own. Both must bear being run twice in a row.
    SetUp();
    CacheWithVideo(c.mode);
    EXPECT_EQ(AdMobCache::ShowAds(c.type), c.answer) << static_cast<int>(c.mode);
    // Covers the video itself and then the whole wait for a late reward, since a closed video is
    // reported as not watched once that wait has run out.
    StepSeconds(6.0f + AdMobCache::kRewardAfterClose);
    // A total of one together with one from the expected receiver rules out both a second payout
    // and a payout of the other kind.
    EXPECT_EQ(Payouts(), c.paid ? 1 : 0) << static_cast<int>(c.mode);
    if (c.paid) {
      EXPECT_EQ(PaidBy(c.paid), 1) << static_cast<int>(c.mode);
    }
    EXPECT_TRUE(log.Contains(c.paid ? "AdManager : distribute result for :" : "HandleRewardBasedVideoClosed event received"));
    // The video paused the game while it played.
    EXPECT_EQ(witness->pauses, (std::vector<bool>{true, false})) << static_cast<int>(c.mode);
    EXPECT_EQ(Said("video was not watched"), c.notWatched ? 1 : 0) << static_cast<int>(c.mode);
    if (c.notWatched) {
      EXPECT_EQ(Said(c.notWatched), 1) << static_cast<int>(c.mode);
      EXPECT_TRUE(log.Contains("AdMob Cache: the video was closed without its reward"));
      // The first request came from making the cache, the second from the unrewarded close.
      EXPECT_EQ(LogCount("LoadAd("), 2) << "a new video is asked for";
    }
    TearDown();
  }
}

// A refused show is known at once, so ShowAds answers loading and the interface is told within the
// call. An expired video is accepted but does not open, and that comes to light only when the
// opening deadline passes.
TEST_F(AdMobCacheTest, ARefusedOrUnopenedShowIsClosedWithoutRewardAndAsksAgain) {
  struct Case {
    AdvertMode mode;
    CurrentAdsStatut answer;
    float toldAfter;  // seconds after the show at which the interface hears of it
  };
  for (const Case& c : {Case{AdvertMode::ShowFails, CurrentAdsStatut::loading, 0.0f},
                        Case{AdvertMode::Expired, CurrentAdsStatut::available, AdMobCache::kOpeningDeadline}}) {
    SetUp();
    CacheWithVideo(c.mode);
    EXPECT_EQ(AdMobCache::ShowAds(CurrentAdsType::bonus), c.answer);
    if (c.toldAfter > 0) {
      // Checks on both sides of the deadline: 0.1 s before it nothing has been said or requested,
      // and 0.1 s after it both have happened.
      StepSeconds(c.toldAfter - 0.1f);
      EXPECT_EQ(Said("video was not watched"), 0);
      EXPECT_EQ(LogCount("LoadAd("), 1);
      StepSeconds(0.2f);
    }
    EXPECT_EQ(Said("the present's video was not watched"), 1);
    EXPECT_TRUE(AdMobCache::adClosed);
    EXPECT_FALSE(AdMobCache::adReward);
    EXPECT_EQ(LogCount("LoadAd("), 2) << "a new video is asked for";
    // Longer than the 2 s fill, so the replacement video has loaded by the last check.
    StepSeconds(6.0f);
    EXPECT_EQ(Payouts(), 0);
    EXPECT_TRUE(AdMobCache::CheckIfLoaded());
    TearDown();
  }
}

// Time scale 0 would hold back a timer that runs on game time. The stretch goes 2 s past the
// deadline, so a deadline that ignored the opening would report the video as not watched.
TEST_F(AdMobCacheTest, TheDeadlineRunsOnRealTimeAndSparesAVideoThatOpened) {
  CacheWithVideo();
  Time::SetTimeScaleAndStep(0.0f, 0.0f);
  EXPECT_EQ(AdMobCache::ShowAds(CurrentAdsType::chests), CurrentAdsStatut::available);
  StepSeconds(AdMobCache::kOpeningDeadline + 2.0f);
  EXPECT_EQ(Said("video was not watched"), 0);
  EXPECT_EQ(ChestPayouts(), 1);
}

TEST_F(AdMobCacheTest, ARewardThatFollowsTheClosingPaysOnlyWhileItIsAwaited) {
  // The first delay is meant to fall inside the wait after closing, the second half a second
  // beyond it. By then the close has been reported as not watched, and the late reward changes
  // nothing.
  for (const float rewardAfter : {0.5f, AdMobCache::kRewardAfterClose + 0.5f}) {
    SetUp();
    AdvertSettings settings;
    settings.videoSeconds = 100.0f;  // the video ends only through the handlers below
    RewardedVideoService::Configure(settings);
    AdMobCache::CreateAdMobCache();
    StepSeconds(2.1f);
    ASSERT_EQ(AdMobCache::ShowAds(CurrentAdsType::chests), CurrentAdsStatut::available);
    Step();
    AdMobCache* cache = AdMobCache::instanceHandle.get();
    cache->HandleRewardBasedVideoClosed();
    StepSeconds(rewardAfter);
    cache->HandleRewardBasedVideoRewarded("Reward", 1);
    // The handlers leave the paying to a later frame, so some frames must pass before the counts
    // are read.
    StepSeconds(0.5f);
    const bool awaited = rewardAfter < AdMobCache::kRewardAfterClose;
    EXPECT_EQ(ChestPayouts(), awaited ? 1 : 0) << rewardAfter;
    EXPECT_EQ(Said("the chests' video was not watched"), awaited ? 0 : 1) << rewardAfter;
    TearDown();
  }
}

TEST_F(AdMobCacheTest, AnOldRewardNeverPaysANewShow) {
  CacheWithVideo(AdvertMode::CloseOnly);
  // A show has to clear this flag before it starts; if it stayed set, the plain close that follows
  // would look like a rewarded one.
  AdMobCache::adReward = true;  // left by an earlier video, never reset
  AdMobCache::ShowAds(CurrentAdsType::chests);
  StepSeconds(6.0f);
  EXPECT_EQ(Payouts(), 0);
}

// The second ShowAds overwrites currentAdsType even though it shows nothing, so the payout has to
// go by the type held from when the video started.
TEST_F(AdMobCacheTest, AVideoPaysForWhatItWasShownFor) {
  CacheWithVideo();
  ASSERT_EQ(AdMobCache::ShowAds(CurrentAdsType::bonus), CurrentAdsStatut::available);
  // A chests request while the present's video plays finds nothing loaded.
  EXPECT_EQ(AdMobCache::ShowAds(CurrentAdsType::chests), CurrentAdsStatut::loading);
  StepSeconds(6.0f);
  EXPECT_EQ(Said(kClaimShown), 1);
  EXPECT_EQ(ChestPayouts(), 0);
}

TEST_F(AdMobCacheTest, EventsFromOtherThreadsArePaidOnceOnTheMainThread) {
  AdvertSettings settings;
  settings.videoSeconds = 100.0f;
  RewardedVideoService::Configure(settings);
  AdMobCache::CreateAdMobCache();
  StepSeconds(2.1f);
  ASSERT_EQ(AdMobCache::ShowAds(CurrentAdsType::chests), CurrentAdsStatut::available);
  Step();
  // Taken on the main thread and used by the others as a plain pointer; it stays valid because
  // they are joined before the engine steps again.
  AdMobCache* cache = AdMobCache::instanceHandle.get();
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([cache, i] {
      // Odd threads close and then reward, even ones reward and then close, so four rewards and
      // four closes arrive in mixed order for a single payout.
      if (i % 2) {
        cache->HandleRewardBasedVideoClosed();
        cache->HandleRewardBasedVideoRewarded("Reward", 1);
      } else {
        cache->HandleRewardBasedVideoRewarded("Reward", 1);
        cache->HandleRewardBasedVideoClosed();
      }
    });
  for (std::thread& t : threads) t.join();
  // The handlers may only note what happened: the interface is reached from the next Step, on the
  // main thread.
  EXPECT_EQ(ChestPayouts(), 0) << "paid off the main thread";
  Step();
  EXPECT_EQ(ChestPayouts(), 1);
  // Further frames show that the noted reward was used up by the first payout.
  Step(3);
  EXPECT_EQ(ChestPayouts(), 1);
}

TEST_F(AdMobCacheTest, AnEventAfterTheCacheIsGoneIsDropped) {
  CacheWithVideo();
  AdMobCache::ShowAds(CurrentAdsType::chests);
  // The video is still under way, so the service's later events find their receiver gone.
  Destroy(AdMobCache::instanceHandle->gameObject());
  StepSeconds(6.0f);
  EXPECT_FALSE(AdMobCache::instanceHandle);
  EXPECT_FALSE(log.Contains("HandleRewardBasedVideoClosed event received"));
  EXPECT_EQ(Payouts(), 0);
}

// One round resets the engine outright, the other quits first and resets afterwards. Both happen
// with a video playing, whose closing and reward are still to come.
TEST_F(AdMobCacheTest, ResetAndQuitWithEventsInFlightDeliverNothing) {
  for (const bool quit : {false, true}) {
    SetUp();
    CacheWithVideo();
    AdMobCache::ShowAds(CurrentAdsType::chests);
    Step();
    // Set by hand so that the checks below prove the flag was cleared, not merely left at false.
    AdMobCache::adReward = true;
    if (quit) {
      Engine::Quit();
      EXPECT_FALSE(RewardedVideoService::IsInitialized());
      EXPECT_FALSE(AdMobCache::adReward);
      // Long enough for the video's events to have come, had the service still been running after
      // the quit.
      StepSeconds(6.0f);
      EXPECT_EQ(Payouts(), 0);
      Engine::Reset();
    } else {
      Engine::Reset();
    }
    EXPECT_FALSE(AdMobCache::adReward);
    EXPECT_FALSE(AdMobCache::instanceHandle);
    EXPECT_FALSE(RewardedVideoService::IsInitialized());
    EXPECT_TRUE(RewardedVideoService::CallLog().empty());
    // A new cache after the reset starts anew.
    Load("AdMobCacheTest_Scene");
    AdMobCache::CreateAdMobCache();
    StepSeconds(2.1f);
    EXPECT_TRUE(AdMobCache::CheckIfLoaded());
    TearDown();
  }
}

TEST_F(AdMobCacheTest, TheGameOverCloseClearsTheFlagsAndAsksForAVideoWhenNeeded) {
  AdMobCache::adClosed = true;
  AdMobCache::adReward = true;
  // Works on the static flags alone: no cache has been made yet at this point.
  AdMobCache::ResetAdManager();
  EXPECT_FALSE(AdMobCache::adClosed);
  EXPECT_FALSE(AdMobCache::adReward);
  EXPECT_TRUE(log.Contains("AdMob Cache: Reseting boolean after GameOver Close"));

  CacheWithVideo();
  AdMobCache::RequestOnArcadeLaunch();
  EXPECT_TRUE(log.Contains("AdMob Cache: On ArcadeLaunch Request, but already loaded"));
  EXPECT_EQ(LogCount("LoadAd("), 1);

  // The stop flag is tested with a video still loaded, and its own message shows that it is looked
  // at before the loaded check.
  SavableManager::SetStopPub(true);
  AdMobCache::RequestOnArcadeLaunch();
  EXPECT_TRUE(log.Contains("AdMob Cache: On ArcadeLoad Request,but got stop pub"));
  EXPECT_EQ(LogCount("LoadAd("), 1);

  // The flag is lifted again, and the show then uses up the loaded video, so the next launch
  // request has a reason to load. The total becomes two.
  SavableManager::SetStopPub(false);
  AdMobCache::ShowAds(CurrentAdsType::chests);
  StepSeconds(6.0f);
  AdMobCache::RequestOnArcadeLaunch();
  EXPECT_TRUE(log.Contains("AdMob Cache: On ArcadeLaunch Request"));
  EXPECT_EQ(LogCount("LoadAd("), 2);
}

TEST_F(AdMobCacheTest, WithoutTheHubInterfaceNothingIsPaid) {
  // The interface goes before the cache is made. The result is still handed out, as the log line
  // shows, but no receiver is there to release the chests.
  Destroy(UIManager::instance->gameObject());
  CacheWithVideo();
  AdMobCache::ShowAds(CurrentAdsType::chests);
  StepSeconds(6.0f);
  EXPECT_TRUE(log.Contains("AdManager : distribute result for :chests"));
  EXPECT_EQ(Payouts(), 0);
}

}  // namespace
