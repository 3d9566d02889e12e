#include "platform/render/TrailRenderer.h"

#include <algorithm>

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
  std::erase_if(points_, [&](const Point& p) { return now - p.born > time_; });
  if (!emitting_) return;
  const Vector3 here = transform().position();
  if (!hasLastPoint_ || Vector3::Distance(lastPoint_, here) >= minVertexDistance_) {
    points_.push_back({here, now});
    lastPoint_ = here;
    hasLastPoint_ = true;
  }
}
