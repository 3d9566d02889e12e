// The engine's clock: scaled and real time, the time scale and the fixed physics step.
// Headless, it advances only through Engine::Tick, so tests play whole runs in milliseconds.
#pragma once

class Time {
public:
  // Scaled delta of the current frame (the fixed step while physics-step hooks run).
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();               // scaled seconds since start
  static float unscaledTime();       // real seconds since start
  static double timePrecise();
  static double realtimePrecise();
  static float realtimeSinceStartup() { return unscaledTime(); }
  static float fixedDeltaTime();
  static float fixedTime();
  static float timeScale();
  static long long frameCount();
  static bool inFixedStep();

  // Negative values count as 0; values that are not finite numbers are refused with a
  // warning and the previous value is kept (also for the longest frame below).
  static void SetTimeScale(float scale);
  static void SetFixedDeltaTime(float step);
  // Both at once, as the game sets them (1 and 0.02 s, 0.2 and 0.01 s, 0 and 0).
  static void SetTimeScaleAndStep(float scale, float step);

  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  // Physics steps run at most this many times in one frame; the rest of the backlog is dropped.
  static int maxStepsPerFrame();
  static void SetMaxStepsPerFrame(int steps);

private:
  friend class Engine;
  static void Reset();
  // The real length of a new frame: a length that is not finite is refused (warning) and the
  // previous frame's is used; a negative one counts as 0.
  static float CheckedFrameLength(float realDt);
};
