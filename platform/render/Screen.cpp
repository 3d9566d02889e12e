#include "platform/render/Screen.h"

#include <vector>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {
struct ScreenState {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  std::vector<std::function<void()>> listeners;
};
ScreenState& State() {
  static ScreenState state;
  return state;
}

void NotifyListeners() {
  const auto listeners = State().listeners;  // a listener may register another
  for (const auto& listener : listeners) listener();
}

const bool kResetRegistered = [] {
  Engine::AddResetHook([] {
    State().width = Screen::kDefaultWidth;
    State().height = Screen::kDefaultHeight;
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
  if (width == State().width && height == State().height) return;
  State().width = width;
  State().height = height;
  NotifyListeners();
}

void Screen::SetDpi(float dpi) { Device::SetDpi(dpi > 0 ? dpi : 0); }

void Screen::AddResolutionListener(std::function<void()> listener) {
  State().listeners.push_back(std::move(listener));
}
