// What the front end decides without opening anything: whether there is a display to open
// a window on, and where a window goes when the phone turns.
#include <algorithm>
#include <cstdlib>

#include "platform/frontend/FrontEnd.h"

bool FrontEnd::DisplayPresent() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

bool FrontEnd::NeedsTurn(int width, int height, Screen::Orientation orientation) {
  if (width <= 0 || height <= 0 || width == height) return false;
  return (width > height) != (orientation == Screen::Orientation::Landscape);
}

FrontEnd::Placement FrontEnd::TurnedPlacement(const Placement& window, const Placement& display) {
  Placement out{0, 0, window.h, window.w};
  if (display.w > 0 && display.h > 0 && out.w > 0 && out.h > 0) {
    const double fit = std::min({1.0, static_cast<double>(display.w) / out.w, static_cast<double>(display.h) / out.h});
    out.w = std::max(1, static_cast<int>(out.w * fit));
    out.h = std::max(1, static_cast<int>(out.h * fit));
  }
  out.x = display.x + (display.w - out.w) / 2;
  out.y = display.y + (display.h - out.h) / 2;
  return out;
}
