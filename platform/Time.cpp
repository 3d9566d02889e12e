/*
 * Answers clock questions from one shared TimeState and guards what is written to it. Float
 * settings pass a finiteness check and are then clamped at 0; a refused value leaves the old one
 * standing. The setters store settings but advance no clock.
 */
#include "platform/Time.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/TimeState.h"

namespace {
// A setting that is not a finite number would spoil game time for good: it is refused with a
// warning and the setting keeps its value.
bool Finite(float value, const char* what, float kept) {
  // The result decides whether the caller assigns; `kept` serves just the warning text.
  if (std::isfinite(value)) return true;
  Log::Warn("Time: ", what, " ", value, " is not a finite number; it stays ", kept);
  return false;
}
}  // namespace

TimeState& TimeState::Get() {
  static TimeState state;
  return state;
}

// Inside a physics step this gives the step, 0.02 by default, however long the frame was, so code
// that moves things by deltaTime works in both phases.
float Time::deltaTime() {
  const TimeState& s = TimeState::Get();
  return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() { return TimeState::Get().unscaledDeltaTime; }
// Summed as a double and narrowed on reading: from 131072 s on, neighbouring floats are at least
// 1/64 s apart, too coarse to add up frames in.
float Time::time() { return static_cast<float>(TimeState::Get().time); }
float Time::unscaledTime() { return static_cast<float>(TimeState::Get().realTime); }
double Time::timePrecise() { return TimeState::Get().time; }
double Time::realtimePrecise() { return TimeState::Get().realTime; }
float Time::fixedDeltaTime() { return TimeState::Get().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(TimeState::Get().fixedTime); }
float Time::timeScale() { return TimeState::Get().timeScale; }
long long Time::frameCount() { return TimeState::Get().frame; }
bool Time::inFixedStep() { return TimeState::Get().inFixedStep; }

void Time::SetTimeScale(float scale) {
  float& kept = TimeState::Get().timeScale;
  if (Finite(scale, "time scale", kept)) kept = scale < 0 ? 0 : scale;
}
void Time::SetFixedDeltaTime(float step) {
  float& kept = TimeState::Get().fixedDeltaTime;
  if (Finite(step, "fixed step", kept)) kept = step < 0 ? 0 : step;
}
// Each value is checked on its own, so a refused scale does not stop a good step from being set.
void Time::SetTimeScaleAndStep(float scale, float step) {
  SetTimeScale(scale);
  SetFixedDeltaTime(step);
}

int Time::targetFrameRate() { return TimeState::Get().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { TimeState::Get().targetFrameRate = fps; }
float Time::maximumDeltaTime() { return TimeState::Get().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) {
  float& kept = TimeState::Get().maximumDeltaTime;
  if (Finite(seconds, "longest frame", kept)) kept = seconds < 0 ? 0 : seconds;
}

// Stores nothing. With a previous frame of 0.016, a NaN gives 0.016 and -0.5 gives 0; the
// longest-frame limit is not applied here.
float Time::CheckedFrameLength(float realDt) {
  const float kept = TimeState::Get().unscaledDeltaTime;
  if (!Finite(realDt, "frame length", kept)) return kept;
  return realDt < 0 ? 0 : realDt;
}
int Time::maxStepsPerFrame() { return TimeState::Get().maxStepsPerFrame; }
// Zero and negative limits become 1.
void Time::SetMaxStepsPerFrame(int steps) { TimeState::Get().maxStepsPerFrame = steps < 1 ? 1 : steps; }

// Assigns defaults into the same object, so references from TimeState::Get stay valid; settings
// such as the time scale go back too.
void Time::Reset() { TimeState::Get() = TimeState(); }
