/*
 * Holds one process-wide screen state and tells listeners when it changes. Size changes reach the
 * resolution listeners from SetResolution() or from a turn in RequestOrientation(), which then
 * calls the orientation listeners. Density is kept by Device.
 */
#include "platform/render/Screen.h"

#include <utility>
#include <vector>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {
struct ScreenState {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  std::vector<std::function<void()>> listeners;
  Screen::Orientation orientation = Screen::Orientation::Portrait;
  std::vector<std::pair<int, std::function<void(Screen::Orientation)>>> orientationListeners;
  int nextListenerId = 1;
};
ScreenState& State() {
  static ScreenState state;
  return state;
}

void NotifyListeners() {
  // Adding to the vector while walking it could invalidate the loop, so a copy is walked; a newly
  // added listener first hears of the next change.
  const auto listeners = State().listeners;  // a listener may register another
  for (const auto& listener : listeners) listener();
}

// A reset restores the values without notifying anyone, and registered listeners stay.
const bool kResetRegistered = [] {
  Engine::AddResetHook([] {
    State().width = Screen::kDefaultWidth;
    State().height = Screen::kDefaultHeight;
    State().orientation = Screen::Orientation::Portrait;
    Device::SetDpi(0);
  });
  return true;
}();
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return Device::Dpi(); }

void Screen::SetResolution(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Warn("Screen: refused resolution ", width, "x", height);
    return;
  }
  // An unchanged size stops here, so a listener that sets the current size again does not cause
  // endless notification.
  if (width == State().width && height == State().height) return;
  State().width = width;
  State().height = height;
  NotifyListeners();
}

void Screen::SetDpi(float dpi) { Device::SetDpi(dpi > 0 ? dpi : 0); }

void Screen::AddResolutionListener(std::function<void()> listener) {
  State().listeners.push_back(std::move(listener));
}

Screen::Orientation Screen::orientation() { return State().orientation; }

void Screen::RequestOrientation(Orientation orientation) {
  if (orientation == State().orientation) return;
  // Stored before any listener runs, so they read the new orientation and a repeated request for
  // it returns at once.
  State().orientation = orientation;
  // The phone turns its screen: a size the wrong way round swaps its sides. A window that
  // listens sets the size it really gets afterwards.
  ScreenState& s = State();
  const bool wide = s.width > s.height;
  // 1080 x 1920 asked for Landscape is not wide, so it becomes 1920 x 1080; a square size has no
  // sides to swap.
  if (s.width != s.height && wide != (orientation == Orientation::Landscape)) {
    std::swap(s.width, s.height);
    NotifyListeners();
  }
  // The copy also means that a listener removed by an earlier one in this round is still called.
  const auto listeners = State().orientationListeners;  // a listener may remove itself
  for (const auto& entry : listeners) entry.second(orientation);
}

int Screen::AddOrientationListener(std::function<void(Orientation)> listener) {
  const int id = State().nextListenerId++;
  State().orientationListeners.emplace_back(id, std::move(listener));
  return id;
}

void Screen::RemoveOrientationListener(int id) {
  auto& listeners = State().orientationListeners;
  std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}
