#include "platform/Time.h"

#include "platform/TimeState.h"

TimeState& TimeState::Get() {
  static TimeState state;
  return state;
}

float Time::deltaTime() {
  const TimeState& s = TimeState::Get();
  return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() { return TimeState::Get().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(TimeState::Get().time); }
float Time::unscaledTime() { return static_cast<float>(TimeState::Get().realTime); }
double Time::timePrecise() { return TimeState::Get().time; }
double Time::realtimePrecise() { return TimeState::Get().realTime; }
float Time::fixedDeltaTime() { return TimeState::Get().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(TimeState::Get().fixedTime); }
float Time::timeScale() { return TimeState::Get().timeScale; }
long long Time::frameCount() { return TimeState::Get().frame; }
bool Time::inFixedStep() { return TimeState::Get().inFixedStep; }

void Time::SetTimeScale(float scale) { TimeState::Get().timeScale = scale < 0 ? 0 : scale; }
void Time::SetFixedDeltaTime(float step) { TimeState::Get().fixedDeltaTime = step < 0 ? 0 : step; }
void Time::SetTimeScaleAndStep(float scale, float step) {
  SetTimeScale(scale);
  SetFixedDeltaTime(step);
}

int Time::targetFrameRate() { return TimeState::Get().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { TimeState::Get().targetFrameRate = fps; }
float Time::maximumDeltaTime() { return TimeState::Get().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { TimeState::Get().maximumDeltaTime = seconds; }
int Time::maxStepsPerFrame() { return TimeState::Get().maxStepsPerFrame; }
void Time::SetMaxStepsPerFrame(int steps) { TimeState::Get().maxStepsPerFrame = steps < 1 ? 1 : steps; }

void Time::Reset() { TimeState::Get() = TimeState(); }
