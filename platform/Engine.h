// The frame loop: input, fixed physics steps, per-frame updates, tasks, animation,
// after-frame updates, rendering and the end of frame, in that order, on the engine clock.
#pragma once
#include <functional>

enum class FrameStage {
  Input,        // before anything else in the frame
  PhysicsStep,  // inside each fixed step, after the physics-step hooks of components
  Completions,  // after the per-frame updates, before tasks: work of other threads is delivered
  Animation,    // after tasks
  Render,       // after the after-frame hooks
  EndOfFrame    // after deferred destroys, before a pending scene load
};

class Engine {
public:
  // Advances one frame by `realDeltaSeconds` of real time.
  static void Tick(float realDeltaSeconds = 1.0f / 60.0f);
  static void RunFrames(int frames, float realDeltaSeconds = 1.0f / 60.0f);
  // Runs frames of 1/60 s until `seconds` of real time have passed.
  static void RunSeconds(float seconds, float realDeltaSeconds = 1.0f / 60.0f);

  // Platform services hook into the frame here. Returns an id for RemoveStageHook.
  static int AddStageHook(FrameStage stage, std::function<void()> hook);
  static void RemoveStageHook(int id);
  // Called by Reset, so that services drop their state between tests.
  static void AddResetHook(std::function<void()> hook);
  // Called at the start of Reset (before any object goes) and at the end of Quit: services
  // with threads of their own stop them and drop what they had not delivered.
  static void AddShutdownHook(std::function<void()> hook);

  // Application focus and quit: every live component hears of it.
  static void SetPaused(bool paused);
  // Platform services that must react to a pause or focus change (touch input cancels
  // its fingers) register here; they run before the components hear of it.
  static void AddPauseHook(std::function<void(bool paused)> hook);
  static void Quit();
  static bool QuitRequested();
  static void RequestQuit();

  // Tears down every scene, task and pending destroy, and sets the clock back to 0.
  static void Reset();
};
