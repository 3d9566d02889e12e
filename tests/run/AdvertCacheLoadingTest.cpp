// The advert cache across the two loaders: a run started without the hub makes it, and the
// hub after that run keeps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hub/AdMobCache.h"
#include "hub/LoaderTestFixture.h"
#include "platform/SceneManager.h"
#include "platform/ads/RewardedVideoService.h"
#include "run/ArcadeGameManager.h"
#include "run/ArcadeLoader.h"

namespace {

class AdvertCacheLoadingTest : public HubLoadingTest {};

int Calls(const std::string& prefix) {
  const std::vector<std::string> log = RewardedVideoService::CallLog();
  return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

TEST_F(AdvertCacheLoadingTest, ADirectRunMakesTheCacheAndTheHubAfterItKeepsIt) {
  Load("ArcadeScene");
  auto* run = GameObject::FindObjectOfType<ArcadeLoader>();
  ASSERT_NE(run, nullptr);
  Step();
  EXPECT_FALSE(AdMobCache::instanceHandle);
  // The run's loader makes it with the other managers, after the run controller.
  for (int i = 0; i < 240 && !AdMobCache::instanceHandle; ++i) Step();
  ASSERT_TRUE(AdMobCache::instanceHandle);
  EXPECT_TRUE(ArcadeGameManager::instance);
  for (int i = 0; i < 240 && !run->loadingFinished(); ++i) Step();
  ASSERT_TRUE(run->loadingFinished());
  const AdMobCache* cache = AdMobCache::instanceHandle.get();
  EXPECT_EQ(Calls("Initialize("), 1);
  EXPECT_EQ(Calls("LoadAd("), 1);

  SceneManager::LoadScene("IdleScene");
  Step();
  Loader* hub = GameObject::FindObjectOfType<Loader>();
  ASSERT_NE(hub, nullptr);
  const std::vector<StepAt> trace = TraceLoading(hub);
  ASSERT_TRUE(hub->loadingFinished());
  const auto step5 = std::find_if(trace.begin(), trace.end(), [](const StepAt& s) { return s.step == 5; });
  ASSERT_NE(step5, trace.end());
  EXPECT_EQ(step5->did, std::vector<std::string>{}) << "the hub's step 5 finds the run's cache";
  EXPECT_EQ(AdMobCache::instanceHandle.get(), cache);
  EXPECT_EQ(log.Count("AdMob Cache: Initalize AdMobCache"), 1u);
  EXPECT_EQ(Calls("Initialize("), 1);
  EXPECT_EQ(Calls("LoadAd("), 1);
  // The video asked for by the run is there for the game-over panel.
  EXPECT_EQ(log.Count("HandleRewardBasedVideoLoaded event received"), 1u);
  EXPECT_TRUE(AdMobCache::CheckIfLoaded());
}

}  // namespace
