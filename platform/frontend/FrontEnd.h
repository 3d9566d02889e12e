// The game's window: draws the play field and the interface each frame (the Render stage),
// feeds the mouse and touch screen to the touch input, turns focus loss into the
// application pause and a close into the game's quit, and plays the sounds. Without a
// display it can still draw off-screen, for a screenshot of a headless session.
#pragma once
#include <cstddef>
#include <string>

#include "platform/render/Screen.h"

struct WindowOptions {
  std::string title = "Space Shooter";
  int width = 0, height = 0;  // 0: a phone's proportions (9 x 16), sized to the display
  bool landscape = false;     // with the default size: the phone turned on its side
  bool vsync = true;
  bool sound = true;
};

class FrontEnd {
public:
  // Opens the window and attaches it to the frame. False (nothing attached, a diagnostic)
  // when there is no display or the window cannot be made.
  static bool OpenWindow(const WindowOptions& options);
  // Draws into a picture of this size instead of a window; only on request (DrawFrame).
  static bool OpenOffscreen(int width, int height);
  static bool isOpen();
  static bool hasWindow();
  // Whether a display to open a window on is set (DISPLAY or WAYLAND_DISPLAY).
  static bool DisplayPresent();

  // Window events since the last call, delivered to the game. Returns false once the
  // application is paused (minimised or unfocused).
  static bool PumpEvents();
  // Draws the current state of the loaded scenes (the window shows it at the next present).
  static void DrawFrame();
  // Writes the last drawn frame as a PNG. False with a diagnostic when it cannot.
  static bool SaveScreenshot(const std::string& path);
  // The window's size in pixels, and the game screen it shows.
  static int targetWidth();
  static int targetHeight();
  // Milliseconds the last DrawFrame took (drawing only, without waiting for the display).
  static double lastDrawMilliseconds();
  // SDL_RenderGeometry calls the last DrawFrame made (the world's and the interface's runs).
  static int lastGeometryCalls();
  // Whether windows and pictures opened from now on draw the art's pictures (true unless
  // set; false: every name as its shape, for comparisons).
  static void SetPicturesShown(bool shown);
  // Bytes of the pictures' atlas pages, and the pictures rasterised into them so far.
  static size_t pictureAtlasBytes();
  static size_t picturesDrawn();
  // Milliseconds the window's last present took (the picture handed to the display).
  static double lastPresentMilliseconds();

  // Whether a window of this size must swap its sides to show the orientation (a square
  // window or an unknown size never turns).
  static bool NeedsTurn(int width, int height, Screen::Orientation orientation);
  // Where a window of `w` x `h` at (`x`, `y`) goes when it turns, on a display whose usable
  // area is `display`: its sides swap (shrunk, keeping its shape, when the turned window would
  // not fit) and it is centred on the display, so it never runs off the screen.
  struct Placement {
    int x = 0, y = 0, w = 0, h = 0;
  };
  static Placement TurnedPlacement(const Placement& window, const Placement& display);

  // Detaches from the frame and closes window, sound and text.
  static void Close();
};
