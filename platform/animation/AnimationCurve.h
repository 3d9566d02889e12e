// One animated float over time: keys joined by straight lines, the end keys' values
// held before the first and after the last. Clips drive transform channels with these.
#pragma once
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
  // The value of the last key at or before `time` (the first key before it): for on/off channels.
  float EvaluateStep(float time) const;

private:
  std::vector<Keyframe> keys_;
};
