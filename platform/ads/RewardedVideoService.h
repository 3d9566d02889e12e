// The desktop's stand-in of the rewarded-video advertising service, never on the network:
// initialise, load a video for a unit, ask whether one is loaded, show it, and the seven
// events. Like a real service it raises its events on a thread of its own; they reach the
// game on the main thread at the frame's delivery point. It runs on the engine's unscaled
// clock; headless, each frame waits for the thread to reach the frame's time, so events
// come at the same frames from one session to the next.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/AdvertSettings.h"

struct RewardedVideoEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> started;
  std::function<void(const std::string& rewardType, double amount)> rewarded;
  std::function<void()> closed;
  std::function<void()> leftApplication;
};

class RewardedVideoService {
public:
  RewardedVideoService() = delete;

  // Settings apply to the loads and shows asked after them. Reset brings back the default.
  static void Configure(const AdvertSettings& settings);
  static AdvertSettings settings();
  // In a window a shown video is an overlay above every canvas, with a countdown, a Skip
  // button and, once the countdown is over, a Close button; the player ends it. Otherwise
  // the video plays its length and ends by itself.
  static void SetInteractive(bool interactive);

  static void Initialize(const std::string& applicationId);
  static bool IsInitialized();
  // The handlers stay subscribed until Unsubscribe; an event goes only to the handlers that
  // were subscribed when its load or show was asked and still are when it arrives.
  static int Subscribe(RewardedVideoEvents handlers);
  static void Unsubscribe(int id);

  // Asks for a video. One load is pending at a time: a second one meanwhile is ignored.
  static void LoadAd(const std::string& adUnitId);
  static bool IsLoaded();
  // Shows the loaded video. False when the show is refused (nothing loaded, or refused by
  // the settings); a show that is accepted may still never open (an expired video).
  static bool Show();

  // The video on screen (from its opening until it closes) and its countdown.
  static bool IsShowing();
  static float SecondsLeft();
  // The overlay's buttons: Skip closes without the reward; Close ends a watched video.
  static void Skip();
  static void CloseVideo();

  // Every call made to the service, in order ("LoadAd(unit)", "Show() -> true", ...).
  static std::vector<std::string> CallLog();
  // Moves the thread to the engine's current unscaled time (waiting for it when `block`)
  // and moves the overlay's countdown on; the frame's completion point does it before it
  // delivers what the thread raised.
  static void Pump(bool block);
  // Drops pending events, stops and joins the thread, removes the overlay and forgets every
  // subscriber and video. Engine reset and quit call it; a later call starts anew.
  static void Shutdown();
};
