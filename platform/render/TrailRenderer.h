// A fading streak behind a moving object: each frame its world position is added as a point
// when it has moved far enough, and points older than `time` seconds (game time) drop off.
#pragma once
#include <vector>

#include "platform/Vector3.h"
#include "platform/render/Renderer.h"

class TrailRenderer : public Renderer {
  GAME_COMPONENT(TrailRenderer)
public:
  TrailRenderer() = default;
  // A copy starts without points.
  TrailRenderer(const TrailRenderer& other);

  float time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds; }
  float minVertexDistance() const { return minVertexDistance_; }
  void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }
  bool emitting() const { return emitting_; }
  void SetEmitting(bool emitting) { emitting_ = emitting; }

  // Removes every point, so the streak starts again from where the object is.
  void Clear() {
    points_.clear();
    hasLastPoint_ = false;
  }
  int positionCount() const { return static_cast<int>(points_.size()); }
  // Oldest first. An index out of range prints a diagnostic and gives the origin.
  Vector3 GetPosition(int index) const;

  void LateUpdate() override;

private:
  struct Point {
    Vector3 position;
    float born;
  };
  std::vector<Point> points_;
  // Where the last point was laid, even if it has faded since.
  Vector3 lastPoint_;
  bool hasLastPoint_ = false;
  // Every point was born no earlier than the one before it.
  bool bornInOrder_ = true;
  float time_ = 5;
  float minVertexDistance_ = 0.1f;
  bool emitting_ = true;
};
