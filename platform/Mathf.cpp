/*
 * Rounds, converts floats to int and smooths values towards a target. Each SmoothDamp call
 * advances a spring by one step: Spring turns the timing into coefficients, and the caller keeps
 * the velocity, so the same variable must be passed back each time. The vector overloads share one
 * template, and the overloads without a deltaTime take it from Time.
 */
#include "platform/Mathf.h"

#include <climits>

#include "platform/Time.h"

namespace {

// Float to int, saturating at the int range; NaN gives 0.
int SaturateToInt(float v) {
  if (std::isnan(v)) return 0;
  // 2147483648.0f is exactly 2^31, while INT_MAX has no exact float. Casting a value outside the
  // int range would be undefined.
  if (v >= 2147483648.0f) return INT_MAX;
  if (v <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(v);
}

struct SpringStep {
  float omega;
  float decay;
  float maxChange;
};

SpringStep Spring(float& smoothTime, float maxSpeed, float deltaTime) {
  if (!(smoothTime > 0.0001f)) smoothTime = 0.0001f;  // also catches NaN
  SpringStep s;
  s.omega = 2.0f / smoothTime;
  float x = s.omega * deltaTime;
  // Approximates exp(-x). With smoothTime 0.5 and deltaTime 0.25, omega is 4, x is 1 and decay is
  // 1 / 2.715, about 0.368.
  s.decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // A zero speed with an infinite smoothing time would give 0 * inf.
  float speed = maxSpeed > 0.0f ? maxSpeed : 0.0f;
  s.maxChange = speed > 0.0f ? speed * smoothTime : 0.0f;
  return s;
}

}  // namespace

namespace Mathf {

float Round(float v) {
  if (!std::isfinite(v)) return v;
  float lower = std::floor(v);
  float diff = v - lower;
  if (diff > 0.5f) return lower + 1.0f;
  if (diff < 0.5f) return lower;
  // Exactly halfway: -2.5 has lower = -3, which is odd, so the result is -2.
  return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

int FloorToInt(float v) { return SaturateToInt(std::floor(v)); }
int CeilToInt(float v) { return SaturateToInt(std::ceil(v)); }
int RoundToInt(float v) { return SaturateToInt(Round(v)); }

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  SpringStep s = Spring(smoothTime, maxSpeed, deltaTime);
  // Limits how far away the spring sees its target. A maxSpeed of 10 and smoothTime of 0.5 allow
  // 5, so on the way from 0 to 100 this step aims at 5.
  float change = Clamp(current - target, -s.maxChange, s.maxChange);
  float originalTo = target;
  target = current - change;
  float temp = (currentVelocity + s.omega * change) * deltaTime;
  currentVelocity = (currentVelocity - s.omega * temp) * s.decay;
  float output = target + (change + temp) * s.decay;
  // True when a rising value has passed the real target, or a falling one has reached or passed
  // it. Clearing the velocity keeps the next step from carrying on beyond it.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    currentVelocity = 0.0f;
  }
  return output;
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed) {
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime());
}

namespace {

template <class V>
V SmoothDampVector(const V& current, V target, V& currentVelocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
  SpringStep s = Spring(smoothTime, maxSpeed, deltaTime);
  V change = current - target;
  V originalTo = target;
  float sqDist = change.sqrMagnitude();
  // Scales the whole vector to keep its direction. The squared limit is never negative, so sqDist
  // is above zero whenever it is divided by.
  if (sqDist > s.maxChange * s.maxChange) change = change / std::sqrt(sqDist) * s.maxChange;
  target = current - change;
  V temp = (currentVelocity + change * s.omega) * deltaTime;
  currentVelocity = (currentVelocity - temp * s.omega) * s.decay;
  V output = target + (change + temp) * s.decay;
  // Positive when output lies beyond the target as seen from current.
  if (V::Dot(originalTo - current, output - originalTo) > 0.0f) {
    output = originalTo;
    currentVelocity = V::zero();
  }
  return output;
}

}  // namespace

Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
  return SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}
Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                   float maxSpeed) {
  return SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime());
}
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
  return SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                   float maxSpeed) {
  return SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime());
}

}  // namespace Mathf
