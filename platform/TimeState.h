// The clock's raw state, advanced by the engine's frame loop only.
// Game code reads it through Time.
#pragma once

struct TimeState {
  long long frame = 0;
  double time = 0;
  double realTime = 0;
  double fixedTime = 0;
  double fixedAccumulator = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  int maxStepsPerFrame = 8;
  int targetFrameRate = -1;
  bool inFixedStep = false;

  static TimeState& Get();
};
