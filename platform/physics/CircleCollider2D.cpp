/*
 * Holds a circle's radius to finite, positive values and builds a Box2D circle in meters inside
 * the caller's storage, which must outlive the returned reference.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsUnits.h"

namespace {
constexpr float kMinRadius = 1e-4f;
}

void CircleCollider2D::SetRadius(float radius) {
  if (!std::isfinite(radius)) {
    Log::Warn("CircleCollider2D on '", name(), "': radius ", radius, " ignored");
    return;
  }
  radius = std::max(radius, kMinRadius);
  // Compared after clamping, so repeating a too-small radius does not report another change.
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

const b2Shape& CircleCollider2D::BuildShape(const ColliderFrame& frame, ColliderShape& storage) const {
  // A circle cannot become an ellipse, so the larger axis decides: scale (-3, 2) turns radius 0.5
  // into 1.5.
  const float scale = std::max(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
  const Vector2 center = PlaceInFrame(frame, offset());
  storage.circle.m_p.Set(center.x, center.y);
  storage.circle.m_radius = std::max(PhysicsUnits::ToMeters(radius_ * scale), PhysicsUnits::ToMeters(kMinRadius));
  return storage.circle;
}
