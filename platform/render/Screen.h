// The phone's screen as the game sees it: size in pixels (portrait 1080 x 1920 unless set)
// and density in dots per inch (0 when unknown). Overlay canvases re-lay out when it changes.
#pragma once
#include <functional>

class Screen {
public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;

  static int width();
  static int height();
  // Dots per inch, 0 when the device does not say (kept by Device).
  static float dpi();

  // A size that is not positive on both axes is refused with a diagnostic.
  static void SetResolution(int width, int height);
  static void SetDpi(float dpi);

  // Called after every change of resolution (overlay canvases use it).
  static void AddResolutionListener(std::function<void()> listener);
};
