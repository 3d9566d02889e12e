/*
 * Holds a box's size to finite, positive values and builds from it, on request, a Box2D polygon in
 * meters, written into the caller's storage.
 */
#include "platform/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsUnits.h"

namespace {
constexpr float kMinSize = 1e-3f;
}

void BoxCollider2D::SetSize(const Vector2& size) {
  if (!PhysicsUnits::IsFinite(size)) {
    Log::Warn("BoxCollider2D on '", name(), "': size ignored, it is not a number");
    return;
  }
  const Vector2 clamped{std::max(size.x, kMinSize), std::max(size.y, kMinSize)};
  if (clamped == size_) return;
  size_ = clamped;
  ShapeChanged();
}

const b2Shape& BoxCollider2D::BuildShape(const ColliderFrame& frame, ColliderShape& storage) const {
  // SetAsBox takes half extents, hence the 0.5: width 4 at scale -2 gives 4 units before
  // conversion. The absolute value keeps mirrored objects valid, and the floor covers a zero
  // scale.
  const float hx = std::max(PhysicsUnits::ToMeters(0.5f * size_.x * std::fabs(frame.scale.x)), PhysicsUnits::ToMeters(kMinSize));
  const float hy = std::max(PhysicsUnits::ToMeters(0.5f * size_.y * std::fabs(frame.scale.y)), PhysicsUnits::ToMeters(kMinSize));
  const Vector2 center = PlaceInFrame(frame, offset());
  storage.polygon.SetAsBox(hx, hy, b2Vec2(center.x, center.y), frame.angle);
  return storage.polygon;
}
