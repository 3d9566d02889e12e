// What every session of the game does around its frames, with a window or without: the data
// folder, seed and preferences first, the first scene, and at the end the last frame's
// screenshot, the game's quit handling and the engine's teardown.
#pragma once
#include "app/CommandLine.h"

class SessionLifecycle {
public:
  // False (with a diagnostic) when the first scene is not built into the game.
  static bool Begin(const CommandLine& options);
  // Loads the first scene.
  static void LoadFirstScene(const CommandLine& options);
  // Screenshot (when asked for), quit handling, preferences, teardown. Returns the exit code.
  static int End(const CommandLine& options);

  // Safe to call from a signal handler: the session quits at the end of the frame.
  static void Interrupt();
  static bool Interrupted();
};
