// Stand-in for the social network's SDK, with its shape: initialise with a completion
// callback, ask whether it is initialised, and report an activation of the app.
#pragma once
#include <functional>

class SocialSdk {
public:
  static bool IsInitialized();
  // Initialisation completes on the next Pump(), which marks the SDK initialised and then
  // calls back. Calling Init again, while initialised or pending, logs and still calls back
  // on the next Pump(). A null callback is allowed.
  static void Init(std::function<void()> onInitComplete);
  // Counts one activation when initialised; otherwise logs a warning and counts nothing.
  static void ActivateApp();
  static int ActivationCount();
  // Delivers pending completions; the engine calls it once per frame. Callbacks queued
  // by a callback are delivered on the following Pump().
  static void Pump();
  static void ResetForTests();
};
