#include "platform/ads/RewardedVideoService.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/Time.h"
#include "platform/ads/AdvertOverlay.h"

namespace {

enum class Kind { Loaded, FailedToLoad, Opening, Started, Rewarded, Closed, LeftApplication };

const char* NameOf(Kind kind) {
  switch (kind) {
    case Kind::Loaded: return "loaded";
    case Kind::FailedToLoad: return "failed to load";
    case Kind::Opening: return "opening";
    case Kind::Started: return "started";
    case Kind::Rewarded: return "rewarded";
    case Kind::Closed: return "closed";
    case Kind::LeftApplication: return "left application";
  }
  return "?";
}

struct Event {
  Kind kind = Kind::Loaded;
  std::string message;
  std::vector<int> to;  // the subscribers when it was asked for
  double due = 0;
  unsigned long long order = 0;
};

struct State {
  std::mutex mutex;
  std::condition_variable wake;     // the main thread has moved the time on
  std::condition_variable reached;  // the thread has raised everything due by then
  std::thread worker;
  bool running = false;
  bool stop = false;
  double target = 0;
  unsigned long long asked = 0, answered = 0;
  std::vector<Event> scheduled;  // waiting for their time, on the thread
  int waiterId = 0;
  // Counts the service's lives: an event of an earlier one (before a reset) is dropped.
  unsigned long long life = 1;

  bool initialized = false;
  bool loaded = false;
  bool loadPending = false;
  std::map<int, RewardedVideoEvents> subscribers;
  int nextSubscriber = 1;
  AdvertSettings settings;
  bool interactive = false;
  std::vector<std::string> log;
  unsigned long long nextOrder = 0;

  // The main thread's own: the video on screen.
  bool showing = false;
  bool endAsked = false;  // Skip or Close was pressed
  double videoEnd = 0;
  bool paused = false;
};

State& S() {
  static State state;
  return state;
}

double Now() { return Time::realtimePrecise(); }

void Note(const std::string& line) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().log.push_back(line);
}

void DeliverRaised(const Event& e, unsigned long long life);

// Raises, on the thread, what is due by the time the main thread gave.
void WorkerLoop() {
  State& s = S();
  std::unique_lock<std::mutex> lock(s.mutex);
  for (;;) {
    s.wake.wait(lock, [&] { return s.stop || s.asked != s.answered; });
    if (s.stop) return;
    std::stable_sort(s.scheduled.begin(), s.scheduled.end(),
                     [](const Event& a, const Event& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    auto firstLater = std::find_if(s.scheduled.begin(), s.scheduled.end(), [&](const Event& e) { return e.due > s.target; });
    for (auto it = s.scheduled.begin(); it != firstLater; ++it) {
      // The service's own state changes as it raises, as a real one's does.
      if (it->kind == Kind::Loaded) {
        s.loaded = true;
        s.loadPending = false;
      } else if (it->kind == Kind::FailedToLoad) {
        s.loadPending = false;
      }
      MainThreadQueue::Post([e = std::move(*it), life = s.life] { DeliverRaised(e, life); });
    }
    s.scheduled.erase(s.scheduled.begin(), firstLater);
    s.answered = s.asked;
    s.reached.notify_all();
  }
}

void StartWorker() {
  State& s = S();
  if (s.running) return;
  s.stop = false;
  s.running = true;
  s.worker = std::thread(WorkerLoop);
}

// For the thread, `delay` seconds from now. Takes the lock.
void Schedule(Kind kind, double delay, std::string message = {}) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  Event e{kind, std::move(message), {}, Now() + delay, s.nextOrder++};
  for (const auto& [id, handlers] : s.subscribers) e.to.push_back(id);
  s.scheduled.push_back(std::move(e));
}

// What a video raises when it ends (the player closed it after watching, or it played its
// length), by the settings.
void ScheduleEnd(double delay) {
  switch (S().settings.mode) {
    case AdvertMode::CloseThenReward:
      Schedule(Kind::Closed, delay);
      Schedule(Kind::Rewarded, delay);
      break;
    case AdvertMode::CloseOnly:
    case AdvertMode::LeftAppThenClose:
      Schedule(Kind::Closed, delay);
      break;
    case AdvertMode::Duplicated:
      Schedule(Kind::Rewarded, delay);
      Schedule(Kind::Rewarded, delay);
      Schedule(Kind::Closed, delay);
      Schedule(Kind::Closed, delay);
      break;
    default:
      Schedule(Kind::Rewarded, delay);
      Schedule(Kind::Closed, delay);
      break;
  }
}

void SetPaused(bool paused) {
  State& s = S();
  if (s.paused == paused) return;
  s.paused = paused;
  Engine::SetPaused(paused);
}

// On the main thread: the screen and the pause first, then the handlers.
void Deliver(const Event& e) {
  State& s = S();
  Note(std::string("-> ") + NameOf(e.kind) + (e.message.empty() ? "" : " (" + e.message + ")"));
  if (e.kind == Kind::Opening && !s.showing) {
    s.showing = true;
    s.endAsked = false;
    s.videoEnd = Now() + s.settings.videoSeconds;
    // A video in front of the game pauses it, as a real one does.
    SetPaused(true);
    if (s.interactive) AdvertOverlay::Open();
  } else if (e.kind == Kind::Closed && s.showing) {
    s.showing = false;
    AdvertOverlay::Close();
    SetPaused(false);
  }
  std::vector<RewardedVideoEvents> handlers;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    for (int id : e.to)
      if (auto it = s.subscribers.find(id); it != s.subscribers.end()) handlers.push_back(it->second);
  }
  for (const RewardedVideoEvents& h : handlers) {
    switch (e.kind) {
      case Kind::Loaded: if (h.loaded) h.loaded(); break;
      case Kind::FailedToLoad: if (h.failedToLoad) h.failedToLoad(e.message); break;
      case Kind::Opening: if (h.opening) h.opening(); break;
      case Kind::Started: if (h.started) h.started(); break;
      case Kind::Rewarded: if (h.rewarded) h.rewarded("Reward", 1.0); break;
      case Kind::Closed: if (h.closed) h.closed(); break;
      case Kind::LeftApplication: if (h.leftApplication) h.leftApplication(); break;
    }
  }
}

void DeliverRaised(const Event& e, unsigned long long life) {
  bool current = false;
  {
    std::lock_guard<std::mutex> lock(S().mutex);
    current = life == S().life;
  }
  if (current) Deliver(e);
}

const bool kHooked = [] {
  Engine::AddShutdownHook([] { RewardedVideoService::Shutdown(); });
  Engine::AddResetHook([] {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().settings = AdvertSettings();
    S().interactive = false;
  });
  return true;
}();

}  // namespace

void RewardedVideoService::Configure(const AdvertSettings& settings) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().settings = settings;
  S().log.push_back("Configure(" + settings.Name() + ")");
}

AdvertSettings RewardedVideoService::settings() {
  std::lock_guard<std::mutex> lock(S().mutex);
  return S().settings;
}

void RewardedVideoService::SetInteractive(bool interactive) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().interactive = interactive;
}

void RewardedVideoService::Initialize(const std::string& applicationId) {
  (void)kHooked;
  std::lock_guard<std::mutex> lock(S().mutex);
  S().log.push_back("Initialize(" + applicationId + ")");
  S().initialized = true;
  StartWorker();
  if (!S().waiterId) S().waiterId = MainThreadQueue::AddWaiter([](bool block) { RewardedVideoService::Pump(block); });
}

bool RewardedVideoService::IsInitialized() {
  std::lock_guard<std::mutex> lock(S().mutex);
  return S().initialized;
}

int RewardedVideoService::Subscribe(RewardedVideoEvents handlers) {
  std::lock_guard<std::mutex> lock(S().mutex);
  const int id = S().nextSubscriber++;
  S().subscribers[id] = std::move(handlers);
  return id;
}

void RewardedVideoService::Unsubscribe(int id) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().subscribers.erase(id);
}

void RewardedVideoService::LoadAd(const std::string& adUnitId) {
  State& s = S();
  AdvertSettings settings;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.initialized) {
      s.log.push_back("LoadAd(" + adUnitId + ") refused: not initialised");
      Log::Warn("RewardedVideoService: a video was asked for before the service was initialised");
      return;
    }
    if (s.loadPending) {
      s.log.push_back("LoadAd(" + adUnitId + ") ignored: a load is pending");
      return;
    }
    s.log.push_back("LoadAd(" + adUnitId + ")");
    s.loadPending = true;
    s.loaded = false;
    settings = s.settings;
  }
  switch (settings.mode) {
    case AdvertMode::NoFill: Schedule(Kind::FailedToLoad, settings.fillSeconds, "No fill"); break;
    case AdvertMode::LoadError: Schedule(Kind::FailedToLoad, 0, "Network error"); break;
    case AdvertMode::NoAnswer: break;
    default: Schedule(Kind::Loaded, settings.fillSeconds); break;
  }
}

bool RewardedVideoService::IsLoaded() {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().log.push_back(std::string("IsLoaded() -> ") + (S().loaded ? "true" : "false"));
  return S().loaded;
}

bool RewardedVideoService::Show() {
  State& s = S();
  AdvertSettings settings;
  bool interactive = false;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    settings = s.settings;
    interactive = s.interactive;
    if (!s.loaded || s.showing) {
      s.log.push_back(s.showing ? "Show() -> false: a video is on screen" : "Show() -> false: nothing loaded");
      return false;
    }
    // A video is shown once.
    s.loaded = false;
    if (settings.mode == AdvertMode::ShowFails) {
      s.log.push_back("Show() -> false: refused");
      return false;
    }
    s.log.push_back(settings.mode == AdvertMode::Expired ? "Show() -> true: the video has expired and never opens"
                                                         : "Show() -> true");
  }
  if (settings.mode == AdvertMode::Expired) return true;
  if (settings.mode == AdvertMode::InsideShow) {
    // Raised on the caller's thread before Show returns, as some services do.
    std::vector<int> to;
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      for (const auto& [id, handlers] : s.subscribers) to.push_back(id);
    }
    for (Kind kind : {Kind::Opening, Kind::Started, Kind::Rewarded, Kind::Closed}) Deliver({kind, {}, to, Now(), 0});
    return true;
  }
  Schedule(Kind::Opening, 0);
  Schedule(Kind::Started, 0);
  if (settings.mode == AdvertMode::LeftAppThenClose) Schedule(Kind::LeftApplication, std::min(1.0f, settings.videoSeconds));
  if (!interactive) ScheduleEnd(settings.videoSeconds);
  return true;
}

bool RewardedVideoService::IsShowing() { return S().showing; }

float RewardedVideoService::SecondsLeft() {
  if (!S().showing) return 0;
  return static_cast<float>(std::max(0.0, S().videoEnd - Now()));
}

void RewardedVideoService::Skip() {
  Note("Skip()");
  if (!S().showing || S().endAsked) return;
  S().endAsked = true;
  Schedule(Kind::Closed, 0);
}

void RewardedVideoService::CloseVideo() {
  Note("CloseVideo()");
  if (!S().showing || S().endAsked || SecondsLeft() > 0) return;
  S().endAsked = true;
  ScheduleEnd(0);
}

std::vector<std::string> RewardedVideoService::CallLog() {
  std::lock_guard<std::mutex> lock(S().mutex);
  return S().log;
}

void RewardedVideoService::Pump(bool block) {
  State& s = S();
  {
    std::unique_lock<std::mutex> lock(s.mutex);
    if (!s.running) return;
    s.target = Now();
    // Nothing due by now and the thread idle: it would raise nothing, so it is not woken (a
    // round trip to it each frame would cost more than the frame itself).
    const bool anyDue = std::any_of(s.scheduled.begin(), s.scheduled.end(), [&](const Event& e) { return e.due <= s.target; });
    if (anyDue || s.answered != s.asked) {
      const unsigned long long ticket = ++s.asked;
      s.wake.notify_all();
      // Headless, the frame waits for the thread, so what is due now arrives now. The bound
      // only matters if the thread is stuck: the events then come a frame later. A window
      // doesn't wait; its events may come a frame later.
      if (block) s.reached.wait_for(lock, std::chrono::seconds(2), [&] { return s.answered >= ticket; });
    }
  }
  if (s.showing) AdvertOverlay::Update(SecondsLeft());
}

void RewardedVideoService::Shutdown() {
  State& s = S();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.stop = true;
    s.wake.notify_all();
  }
  if (s.worker.joinable()) s.worker.join();
  if (s.waiterId) MainThreadQueue::RemoveWaiter(s.waiterId);
  s.waiterId = 0;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    ++s.life;
    s.running = false;
    s.stop = false;
    s.scheduled.clear();
    s.subscribers.clear();
    s.initialized = false;
    s.loaded = false;
    s.loadPending = false;
    s.log.clear();
    s.asked = s.answered = 0;
    s.showing = false;
    s.paused = false;
  }
  AdvertOverlay::Close();
}
