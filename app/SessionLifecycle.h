// What every session of the game does around its frames, with a window or without: the data
// folder, seed and preferences first, the first scene, and at the end the last frame's
// screenshot, the game's quit handling and the engine's teardown.
#pragma once
#include "app/CommandLine.h"

class SessionLifecycle {
public:
  // 0, or the exit code (with a diagnostic) when the game cannot start: faults in its data,
  // an unknown mission, a first scene not built into the game.
  static int Begin(const CommandLine& options);
  // Loads the first scene.
  static void LoadFirstScene(const CommandLine& options);
  // Screenshot (when asked for), quit handling, preferences, teardown. Returns the exit code.
  static int End(const CommandLine& options);

  // Whether the window opens in landscape: the session starts straight into a run, which asks
  // for it anyway (the window then need not turn at once). Later scenes turn it as they ask.
  static bool Landscape(const CommandLine& options);

  // Safe to call from a signal handler: the session quits at the end of the frame.
  static void Interrupt();
  static bool Interrupted();
  // An autoplayed session is over once the hub has loaded after its last run (--runs), at
  // once for a headless direct start of the run, else after kHubStaySeconds in the hub (the
  // scripted player's visit of the boards; in a window, the hub the run came back to stays in
  // view): each return to the hub prints a "Hub state:" line; true from then on (logged once).
  // Call once per frame.
  static constexpr double kHubStaySeconds = 30;
  static bool RunPlayedToTheHub(const CommandLine& options, bool inWindow);
};
