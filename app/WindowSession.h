// Plays the game in a window: real time, frames paced to the display (or the game's target
// frame rate), the mouse and touch screen as fingers, until the window is closed.
#pragma once
#include "app/CommandLine.h"

class WindowSession {
public:
  explicit WindowSession(const CommandLine& options) : options_(options) {}
  // Opens the window; false when there is none to open (the caller plays headless).
  bool Open();
  // Returns the process exit code.
  int Run();

private:
  CommandLine options_;
};
