// The advert cache: keeps one rewarded video of the advertising service loaded for the
// whole process and, once a shown video was both rewarded and closed, pays what it was
// shown for (a run's chests or the hub's hourly present) through the hub interface.
#pragma once
#include <atomic>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"

// What the current video pays for.
enum class CurrentAdsType { chests = 0, bonus = 1 };
// The answer to a show request.
enum class CurrentAdsStatut { loading = 0, available = 1 };

const char* ToString(CurrentAdsType type);

class AdMobCache : public Component {
  GAME_COMPONENT(AdMobCache)
public:
  // The one advert cache; it lives for the whole process.
  static inline Ref<AdMobCache> instanceHandle;
  // The service's subscription of this cache's seven handlers (0: none).
  int rewardBasedVideo = 0;
  // What the last show request was for.
  static inline CurrentAdsType currentAdsType = CurrentAdsType::chests;
  // Set by the service's events, on whichever thread it raises them.
  static inline std::atomic<bool> adClosed{false};
  static inline std::atomic<bool> adReward{false};
  // The advertising account's application and rewarded-video unit identifiers; the Android
  // pair is the one used.
  static inline std::string androidAppID = "spacegame-android-app";
  static inline std::string androidADDid = "spacegame-android-rewarded-video";
  static inline std::string iOSAppID = "spacegame-ios-app";
  static inline std::string iOSADDid = "spacegame-ios-rewarded-video";

  // How long a shown video has to open, in real seconds, before it counts as closed without
  // its reward.
  static constexpr float kOpeningDeadline = 5.0f;
  // How long a closed video's reward may come after the closing, in real seconds, before the
  // video counts as closed without it.
  static constexpr float kRewardAfterClose = 1.0f;

  // Makes the object "AdMobCache" with the cache when there is none.
  static void CreateAdMobCache();
  // Claims the cache, keeps it across scenes, initialises the service, subscribes the
  // handlers and asks for the first video.
  void InitAdMobCache();
  static void RequestNewVideo();
  void RequestRewardBasedVideo();
  static bool CheckIfLoaded();
  // Asks the service to show the loaded video; false when it refuses.
  static bool ShowAd();
  // Shows a loaded video for `newAdsType` (available) or asks for one (loading). A show the
  // service refuses, one that does not open within kOpeningDeadline, and one closed with no
  // reward within kRewardAfterClose are closed without reward: a new video is asked for and
  // the interface is told (UIManager::CallAdNotShown).
  static CurrentAdsStatut ShowAds(CurrentAdsType newAdsType);
  // Clears both flags (the game-over panel's close).
  static void ResetAdManager();
  // Asks for a video unless adverts are switched off or one is loaded (the game-over
  // panel's close).
  static void RequestOnArcadeLaunch();

  // The service's events. Safe on any thread: they only set the flags and ask for the result
  // check, which runs on the main thread.
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded(const std::string& type, double amount);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();

  // When both flags are set, pays the shown video: at once on the main thread (outside the
  // service's show call), else at the cache's next update.
  static void CheckResultStatus();
  static void DistributeResult(CurrentAdsType type);

  void Update() override;
  void OnDestroy() override;

  // Clears the statics (engine quit and reset).
  static void ResetStatics();

private:
  // On the main thread: pays the shown video once, by the type it was shown for.
  static void PayIfDue();
  // A show that never opened: closed without its reward.
  static void ShowNotOpened(const char* why);
  Task OpeningDeadline(unsigned long long show);
  Task RewardAfterClose(unsigned long long show);
};
