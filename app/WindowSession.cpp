#include "app/WindowSession.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/SessionLifecycle.h"
#include "content/HeadlessAutoStart.h"
#include "platform/Engine.h"
#include "platform/MainThreadQueue.h"
#include "platform/Time.h"
#include "platform/ads/RewardedVideoService.h"
#include "platform/frontend/FrontEnd.h"

namespace {
using Clock = std::chrono::steady_clock;
double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }
}  // namespace

bool WindowSession::Open() {
  WindowOptions window;
  window.landscape = SessionLifecycle::Landscape(options_);
  return FrontEnd::OpenWindow(window);
}

int WindowSession::Run() {
  if (const int code = SessionLifecycle::Begin(options_)) {
    FrontEnd::Close();
    return code;
  }
  HeadlessAutoStart::enabled = false;  // the player taps the start button
  RewardedVideoService::SetInteractive(true);  // the player skips or closes a video
  MainThreadQueue::SetDeterministic(false);  // a window's frames never wait for web replies
  SessionLifecycle::LoadFirstScene(options_);
  Clock::time_point last = Clock::now();
  while (!Engine::QuitRequested() && !SessionLifecycle::Interrupted()) {
    const Clock::time_point frameStart = Clock::now();
    if (!FrontEnd::PumpEvents()) {
      // Paused (minimised or unfocused): the game waits, its clock stands still.
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      last = Clock::now();
      continue;
    }
    if (Engine::QuitRequested()) break;
    const float dt = static_cast<float>(std::clamp(Seconds(frameStart - last), 0.0, 0.25));
    last = frameStart;
    Engine::Tick(dt);  // draws and presents at the Render stage
    if (options_.secondsGiven && Time::realtimePrecise() >= options_.seconds) break;
    if (SessionLifecycle::RunPlayedToTheHub(options_, true)) break;
    // Vsync already waited for the display; otherwise (or where vsync is not real, as
    // under Xvfb) hold to the game's frame rate.
    const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
    const auto frameEnd = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    std::this_thread::sleep_until(frameEnd);
  }
  return SessionLifecycle::End(options_);
}
