// A named piece of animation: curves on the local position, rotation (Euler angles),
// scale and active flag of the animated object or of a child by path, and timed events.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "platform/Operations.h"
#include "platform/animation/AnimationCurve.h"

// The transform channel (or the active flag) a curve drives.
enum class AnimatedProperty { Position, EulerAngles, Scale, Active };

struct AnimationCurveBinding {
  std::string path;  // "" for the animated object itself, "Child/Sub" for a descendant
  AnimatedProperty property = AnimatedProperty::Position;
  int component = 0;  // 0 x, 1 y, 2 z (unused for Active)
  AnimationCurve curve;
};

// At `time` seconds into the clip, calls the operation `functionName` with `argument` on the
// animated object (Operations::Call).
struct AnimationEvent {
  float time = 0;
  std::string functionName;
  OpArg argument;
};

class AnimationClip {
public:
  explicit AnimationClip(std::string name = "", float length = 1, bool loop = false);

  const std::string& name() const { return name_; }
  // At least 1/1000 s, so that looping always makes progress.
  float length() const { return length_; }
  void SetLength(float seconds);
  // Where `seconds` of looping play fall in the clip: fmod(seconds, length()), bit for bit.
  double LoopTime(double seconds) const;
  bool loop = false;

  // Adds a curve on one component of a channel; `component` is ignored for Active, whose
  // curve holds 1 (active) or 0 (inactive) and steps instead of blending.
  void AddCurve(const std::string& path, AnimatedProperty property, int component, AnimationCurve curve);
  // The three components of a channel at once: keys are (time, x, y, z).
  struct VectorKey {
    float time;
    float x, y, z;
  };
  void AddVectorCurve(const std::string& path, AnimatedProperty property, const std::vector<VectorKey>& keys);
  const std::vector<AnimationCurveBinding>& curves() const { return curves_; }
  // Whether every curve gives one value at every time: a sample then gives the same at any time.
  bool still() const { return still_; }

  // Kept sorted by time; equal times keep the order they were added in. A time outside
  // [0, length] is clamped into it.
  void AddEvent(float time, const std::string& functionName, OpArg argument = {});
  const std::vector<AnimationEvent>& events() const { return events_; }

private:
  std::string name_;
  float length_ = 1;
  std::vector<AnimationCurveBinding> curves_;
  bool still_ = true;
  std::vector<AnimationEvent> events_;
};

inline double AnimationClip::LoopTime(double seconds) const {
  // The length has a float's 24 bits, so for fewer than 2^28 loops n * length is exact, and so
  // is the difference, which equals fmod's own exact result once n is the whole number of loops
  // (the division may make it one too many or too few).
  const double length = length_;
  if (!(seconds >= 0) || !(seconds < length * 268435456.0)) return std::fmod(seconds, length);
  if (seconds < length) return seconds;
  const double n = std::floor(seconds / length);
  const double rest = seconds - n * length;
  if (rest < 0) return seconds - (n - 1) * length;
  if (rest >= length) return seconds - (n + 1) * length;
  return rest;
}
