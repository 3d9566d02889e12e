/*
 * Builds a clip from curves and timed events and keeps its rules as they arrive. The length has a
 * floor, event times stay inside the length and in order, and a vector curve is split into three
 * scalar curves, one for each component.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kMinLength = 0.001f;
}

AnimationClip::AnimationClip(std::string name, float length, bool loop_)
    : loop(loop_), name_(std::move(name)) {
  SetLength(length);
}

void AnimationClip::SetLength(float seconds) {
  length_ = seconds >= kMinLength ? seconds : kMinLength;  // NaN lands here too
  // Shortening from 3 to 2 moves an event at 2.5 to 2. The order survives, but lengthening the
  // clip again doesn't move the event back.
  for (AnimationEvent& e : events_) e.time = std::min(e.time, length_);
}

void AnimationClip::AddCurve(const std::string& path, AnimatedProperty property, int component,
                             AnimationCurve curve) {
  if (property == AnimatedProperty::Active) component = 0;
  component = std::clamp(component, 0, 2);
  // One curve that varies clears this for good, as curves are only added.
  still_ = still_ && curve.OneValue();
  curves_.push_back({path, property, component, std::move(curve)});
}

void AnimationClip::AddVectorCurve(const std::string& path, AnimatedProperty property,
                                   const std::vector<VectorKey>& keys) {
  std::vector<Keyframe> xs, ys, zs;
  for (const VectorKey& k : keys) {
    xs.push_back({k.time, k.x});
    ys.push_back({k.time, k.y});
    zs.push_back({k.time, k.z});
  }
  AddCurve(path, property, 0, AnimationCurve(std::move(xs)));
  AddCurve(path, property, 1, AnimationCurve(std::move(ys)));
  AddCurve(path, property, 2, AnimationCurve(std::move(zs)));
}

void AnimationClip::AddEvent(float time, const std::string& functionName, OpArg argument) {
  // Negated so that NaN becomes 0 as well as negative times.
  if (!(time > 0)) time = 0;
  time = std::min(time, length_);
  auto at = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, AnimationEvent{time, functionName, std::move(argument)});
}
