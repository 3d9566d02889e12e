#include "hub/AdMobCache.h"

#include <thread>

#include "core/SavableManager.h"
#include "hub_ui/UIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ads/RewardedVideoService.h"

namespace {

// The video being shown: what it pays for, whether it opened, and whether it is still owed
// its result. Only the main thread changes them, except the opening flag and the check
// request, which the handlers set.
struct Show {
  CurrentAdsType type = CurrentAdsType::chests;
  unsigned long long serial = 0;
  bool owed = false;
  std::atomic<bool> insideShowCall{false};
  std::atomic<bool> opened{false};
  std::atomic<bool> checkAsked{false};
  // The closed event came: the main thread looks whether its reward came too.
  std::atomic<bool> closeSeen{false};
};
Show& Current() {
  static Show show;
  return show;
}

// The thread the game runs on: the one that made the cache.
std::atomic<std::thread::id> g_mainThread{std::this_thread::get_id()};

// Quit and reset: nothing of a video in flight is paid afterwards.
const bool kResets = [] {
  Engine::AddShutdownHook(AdMobCache::ResetStatics);
  return true;
}();

}  // namespace

const char* ToString(CurrentAdsType type) { return type == CurrentAdsType::bonus ? "bonus" : "chests"; }

void AdMobCache::ResetStatics() {
  (void)kResets;
  currentAdsType = CurrentAdsType::chests;
  adClosed = false;
  adReward = false;
  Show& show = Current();
  show.type = CurrentAdsType::chests;
  show.owed = false;
  show.insideShowCall = false;
  show.opened = false;
  show.checkAsked = false;
  show.closeSeen = false;
}

void AdMobCache::CreateAdMobCache() {
  if (instanceHandle) return;
  GameObject* object = GameObject::Create("AdMobCache");
  object->AddComponent<AdMobCache>()->InitAdMobCache();
}

void AdMobCache::InitAdMobCache() {
  if (instanceHandle && instanceHandle.get() != this) {
    Log::Info("Admob: already an instance, detroying new one");
    Destroy(gameObject());
    return;
  }
  instanceHandle = this;
  g_mainThread = std::this_thread::get_id();
  DontDestroyOnLoad(gameObject());
  RewardedVideoService::Initialize(androidAppID);
  // The handlers hold a handle, not the cache: an event that comes after the cache is gone
  // finds nothing to call.
  const Ref<AdMobCache> self(this);
  RewardedVideoEvents handlers;
  handlers.loaded = [self] { if (self) self->HandleRewardBasedVideoLoaded(); };
  handlers.failedToLoad = [self](const std::string& m) { if (self) self->HandleRewardBasedVideoFailedToLoad(m); };
  handlers.opening = [self] { if (self) self->HandleRewardBasedVideoOpened(); };
  handlers.started = [self] { if (self) self->HandleRewardBasedVideoStarted(); };
  handlers.rewarded = [self](const std::string& t, double a) { if (self) self->HandleRewardBasedVideoRewarded(t, a); };
  handlers.closed = [self] { if (self) self->HandleRewardBasedVideoClosed(); };
  handlers.leftApplication = [self] { if (self) self->HandleRewardBasedVideoLeftApplication(); };
  rewardBasedVideo = RewardedVideoService::Subscribe(std::move(handlers));
  RequestRewardBasedVideo();
  Log::Info("AdMob Cache: Initalize AdMobCache");
}

void AdMobCache::RequestNewVideo() {
  if (!instanceHandle) {
    Log::Info("AdMob, no instance Handle");
    return;
  }
  instanceHandle->RequestRewardBasedVideo();
}

void AdMobCache::RequestRewardBasedVideo() {
  Log::Info("AdMob Cache: Requesting video");
  RewardedVideoService::LoadAd(androidADDid);
}

bool AdMobCache::CheckIfLoaded() {
  if (!instanceHandle) {
    Log::Info("AdMob, no instance Handle");
    return false;
  }
  return RewardedVideoService::IsLoaded();
}

bool AdMobCache::ShowAd() {
  if (!instanceHandle) {
    Log::Info("AdMob, no instance Handle");
    return false;
  }
  Log::Info("AdMob Cache: Showing loaded Ads");
  Show& show = Current();
  show.insideShowCall = true;
  const bool accepted = RewardedVideoService::Show();
  show.insideShowCall = false;
  return accepted;
}

CurrentAdsStatut AdMobCache::ShowAds(CurrentAdsType newAdsType) {
  currentAdsType = newAdsType;
  if (!CheckIfLoaded()) {
    RequestNewVideo();
    return CurrentAdsStatut::loading;
  }
  // A new video starts with no result, so an earlier reward never pays it, and it pays by
  // the type it was shown for, whatever a later request sets.
  Show& show = Current();
  adClosed = false;
  adReward = false;
  show.type = newAdsType;
  show.owed = true;
  show.opened = false;
  show.closeSeen = false;
  const unsigned long long serial = ++show.serial;
  if (!ShowAd()) {
    ShowNotOpened("the service refused the show");
    return CurrentAdsStatut::loading;
  }
  // Events raised inside the show call are paid now that it has returned.
  PayIfDue();
  if (show.owed && !show.opened) instanceHandle->StartTask("OpeningDeadline", instanceHandle->OpeningDeadline(serial));
  return CurrentAdsStatut::available;
}

Task AdMobCache::OpeningDeadline(unsigned long long serial) {
  co_await WaitRealSeconds(kOpeningDeadline);
  Show& show = Current();
  if (show.serial == serial && show.owed && !show.opened) ShowNotOpened("the video did not open");
}

void AdMobCache::ShowNotOpened(const char* why) {
  Show& show = Current();
  Log::Warn("AdMob Cache: ", why, "; it counts as closed without reward");
  show.owed = false;
  adClosed = true;
  RequestNewVideo();
  if (UIManager* ui = UIManager::instance.get()) ui->CallAdNotShown(static_cast<int>(show.type));
}

void AdMobCache::ResetAdManager() {
  Log::Info("AdMob Cache: Reseting boolean after GameOver Close");
  adClosed = false;
  adReward = false;
}

void AdMobCache::RequestOnArcadeLaunch() {
  if (SavableManager::StopPub()) {
    Log::Info("AdMob Cache: On ArcadeLoad Request,but got stop pub");
  } else if (CheckIfLoaded()) {
    Log::Info("AdMob Cache: On ArcadeLaunch Request, but already loaded");
  } else {
    RequestNewVideo();
    Log::Info("AdMob Cache: On ArcadeLaunch Request");
  }
}

void AdMobCache::HandleRewardBasedVideoLoaded() { Log::Info("HandleRewardBasedVideoLoaded event received"); }

void AdMobCache::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  Log::Info("HandleRewardBasedVideoFailedToLoad event received with message:", message);
}

void AdMobCache::HandleRewardBasedVideoOpened() {
  Current().opened = true;
  Log::Info("HandleRewardBasedVideoOpened event received");
}

void AdMobCache::HandleRewardBasedVideoStarted() { Log::Info("HandleRewardBasedVideoStarted event received"); }

void AdMobCache::HandleRewardBasedVideoRewarded(const std::string&, double) {
  adReward = true;
  CheckResultStatus();
}

void AdMobCache::HandleRewardBasedVideoClosed() {
  Log::Info("HandleRewardBasedVideoClosed event received");
  adClosed = true;
  Current().closeSeen = true;
  CheckResultStatus();
}

void AdMobCache::HandleRewardBasedVideoLeftApplication() { Log::Info("HandleRewardBasedVideoLeftApplication event received"); }

void AdMobCache::CheckResultStatus() {
  if (!adClosed || !adReward) return;
  if (std::this_thread::get_id() == g_mainThread.load() && !Current().insideShowCall)
    PayIfDue();
  else
    Current().checkAsked = true;
}

void AdMobCache::PayIfDue() {
  Show& show = Current();
  show.checkAsked = false;
  if (!show.owed || !adClosed || !adReward) return;
  show.owed = false;
  DistributeResult(show.type);
}

void AdMobCache::DistributeResult(CurrentAdsType type) {
  Log::Info("AdManager : distribute result for :", ToString(type));
  UIManager* ui = UIManager::instance.get();
  if (!ui) return;
  if (type == CurrentAdsType::chests)
    ui->CallCloseAdPanel();
  else
    ui->ClaimButtonState(true);
}

void AdMobCache::Update() {
  Show& show = Current();
  if (show.checkAsked) PayIfDue();
  // Closed with no reward yet: the reward may still follow the closing, for a moment.
  if (show.closeSeen.exchange(false) && show.owed && !adReward)
    StartTask("RewardAfterClose", RewardAfterClose(show.serial));
}

Task AdMobCache::RewardAfterClose(unsigned long long serial) {
  co_await WaitRealSeconds(kRewardAfterClose);
  Show& show = Current();
  if (show.serial != serial || !show.owed || adReward) co_return;
  // Closed without its reward: nothing is paid, and the interface lets the player go on.
  show.owed = false;
  Log::Info("AdMob Cache: the video was closed without its reward");
  RequestNewVideo();
  if (UIManager* ui = UIManager::instance.get()) ui->CallAdNotShown(static_cast<int>(show.type));
}

void AdMobCache::OnDestroy() {
  if (rewardBasedVideo) RewardedVideoService::Unsubscribe(rewardBasedVideo);
  rewardBasedVideo = 0;
}
