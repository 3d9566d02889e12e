/*
 * Keeps a curve's keys sorted by time and finds the values between them. Each change of the keys
 * ends in NoteFlat, which decides whether Evaluate may answer with one stored value and skip the
 * search.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <cstring>

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  NoteFlat();
}

void AnimationCurve::NoteFlat() {
  flat_ = false;
  if (keys_.empty()) return;
  const float v = keys_.front().value;
  if (!std::isfinite(v) || (v == 0 && std::signbit(v))) return;
  // Compared by bits, since == would take 0 and -0 for the same value.
  for (const Keyframe& k : keys_)
    if (!std::isfinite(k.time) || std::memcmp(&k.value, &v, sizeof(float)) != 0) return;
  flat_ = true;
  flatValue_ = v;
}

void AnimationCurve::AddKey(float time, float value) {
  auto at = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(at, Keyframe{time, value});
  NoteFlat();
}

float AnimationCurve::Evaluate(float time) const {
  // Hint 0 names no span, so a time inside the keys is tried in the first span and then searched
  // for.
  size_t hint = 0;
  return Evaluate(time, hint);
}

float AnimationCurve::EvaluateAway(float time, size_t& hint) const {
  // Most often the span after the hint's: playback moved on into it.
  const size_t next = hint + 1;
  if (next < keys_.size() && keys_[next - 1].time <= time && time < keys_[next].time) {
    hint = next;
    return Between(next, time);
  }
  // Evaluate has already answered times at or beyond the end keys, so the key found has one before
  // it, as Between needs.
  auto found = std::upper_bound(keys_.begin(), keys_.end(), time,
                                [](float t, const Keyframe& k) { return t < k.time; });
  hint = static_cast<size_t>(found - keys_.begin());
  return Between(hint, time);
}

// With keys (0, 1) and (2, 0), time 1.9 gives 1 and time 2 gives 0.
float AnimationCurve::EvaluateStep(float time) const {
  if (keys_.empty()) return 0;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  if (next == keys_.begin()) return keys_.front().value;
  return (next - 1)->value;
}
