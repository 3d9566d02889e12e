// One animated float over time: keys joined by straight lines, the end keys' values
// held before the first and after the last. Clips drive transform channels with these.
#pragma once
#include <cstddef>
#include <vector>

struct Keyframe {
  float time = 0;
  float value = 0;
};

class AnimationCurve {
public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Keeps the keys sorted by time (equal times keep the order they were added in).
  void AddKey(float time, float value);
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

  // Linear between neighbouring keys; 0 for a curve without keys.
  float Evaluate(float time) const;
  // The same, starting its search at `hint`, the key after the one `time` fell in last time
  // (kept by the caller): a clip played on samples the same span or the next, frame after frame.
  float Evaluate(float time, size_t& hint) const;
  // Whether it gives one value at every time (blended or stepped): no keys, or keys that all
  // hold the same value.
  bool OneValue() const { return flat_ || keys_.empty(); }
  // The value of the last key at or before `time` (the first key before it): for on/off channels.
  float EvaluateStep(float time) const;

private:
  // Between the key before `next` and `next`.
  float Between(size_t next, float time) const {
    const Keyframe& b = keys_[next];
    const Keyframe& a = keys_[next - 1];
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float f = (time - a.time) / span;
    return a.value + (b.value - a.value) * f;
  }
  // Inside the keys, not in the hint's span.
  float EvaluateAway(float time, size_t& hint) const;
  // Whether every key holds the same value, which the blend then gives bit for bit at any time
  // (a finite value other than -0 at finite times, for which v + (v - v) * f is v).
  void NoteFlat();
  std::vector<Keyframe> keys_;
  bool flat_ = false;
  float flatValue_ = 0;
};

inline float AnimationCurve::Evaluate(float time, size_t& hint) const {
  if (flat_) return flatValue_;
  const Keyframe* keys = keys_.data();
  const size_t n = keys_.size();
  if (n == 0) return 0;
  if (time <= keys[0].time) return keys[0].value;
  if (time >= keys[n - 1].time) return keys[n - 1].value;
  // The first key later than `time`, as the search would find it.
  const size_t next = hint;
  if (next > 0 && next < n && keys[next - 1].time <= time && time < keys[next].time) return Between(next, time);
  return EvaluateAway(time, hint);
}
