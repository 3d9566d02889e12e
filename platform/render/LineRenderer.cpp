/*
 * Sizes the point list and guards access to single points. Writing never grows the list, so the
 * count must be set first.
 */
#include "platform/render/LineRenderer.h"

#include "platform/Log.h"

// Shrinking drops points from the end; the ones that remain keep their positions.
void LineRenderer::SetPositionCount(int count) { positions_.resize(count > 0 ? static_cast<size_t>(count) : 0); }

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer on '", name(), "': no point ", index, " (", positionCount(), " points)");
    return Vector3::zero();
  }
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer on '", name(), "': no point ", index, " (", positionCount(), " points)");
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}
