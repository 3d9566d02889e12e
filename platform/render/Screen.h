// The phone's screen as the game sees it: size in pixels (portrait 1080 x 1920 unless set),
// density in dots per inch (0 when unknown) and the orientation the current scene asks for.
// Overlay canvases re-lay out when the size changes; a window turns when the orientation does.
#pragma once
#include <functional>

class Screen {
public:
  enum class Orientation { Portrait, Landscape };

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

  // The orientation a scene wants the phone held in (portrait until asked). A request for the
  // orientation already asked for changes nothing; any other turns the screen (a size the
  // wrong way round swaps its sides, and the resolution listeners hear of it), then is passed
  // to the orientation listeners (the window turns its sides), in order of registration.
  static Orientation orientation();
  static void RequestOrientation(Orientation orientation);
  // Returns an id for RemoveOrientationListener.
  static int AddOrientationListener(std::function<void(Orientation)> listener);
  static void RemoveOrientationListener(int id);
};
