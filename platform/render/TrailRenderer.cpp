#include "platform/render/TrailRenderer.h"

#include <algorithm>
#include <cstddef>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"

TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Renderer(other), time_(other.time_), minVertexDistance_(other.minVertexDistance_), emitting_(other.emitting_) {}

Vector3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    Log::Error("TrailRenderer on '", name(), "': no point ", index, " (", positionCount(), " points)");
    return Vector3::zero();
  }
  return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::LateUpdate() {
  const float now = Time::time();
  auto faded = [&](const Point& p) { return now - p.born > time_; };
  if (bornInOrder_) {
    // Oldest first, so the faded ones are the first few: now - born only grows towards the front.
    size_t gone = 0;
    while (gone < points_.size() && faded(points_[gone])) ++gone;
    if (gone > 0) points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(gone));
  } else {
    std::erase_if(points_, faded);
  }
  if (points_.empty()) bornInOrder_ = true;
  if (!emitting_) return;
  const Vector3 here = transform().position();
  if (!hasLastPoint_ || Vector3::Distance(lastPoint_, here) >= minVertexDistance_) {
    // Game time that went back (a restarted clock) puts a point out of order.
    if (!points_.empty() && !(now >= points_.back().born)) bornInOrder_ = false;
    points_.push_back({here, now});
    lastPoint_ = here;
    hasLastPoint_ = true;
  }
}
