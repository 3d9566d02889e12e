/*
 * Keeps a sphere's local centre and radius and works out its world circle on demand, so the
 * trigger pass picks up a new value or a moved transform at its next run.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/physics/PhysicsWorld.h"

void SphereCollider::SetRadius(float radius) {
  if (!std::isfinite(radius)) {
    Log::Warn("SphereCollider on '", name(), "': radius ", radius, " ignored");
    return;
  }
  // A negative radius is stored as 0.
  radius_ = std::max(0.0f, radius);
}

void SphereCollider::SetCenter(const Vector3& center) {
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
    Log::Warn("SphereCollider on '", name(), "': centre ignored, it is not a number");
    return;
  }
  center_ = center;
}

// The full 3D centre is transformed first, so a local z offset still shifts the circle of a tilted
// object.
Vector2 SphereCollider::worldCenter() const { return Vector2(transform().TransformPoint(center_)); }

float SphereCollider::worldRadius() const {
  const Vector3 s = transform().lossyScale();
  // Absolute values keep a mirrored object's radius from going negative: 0.5 at scale (2, -3, 1)
  // gives 1.5.
  return radius_ * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

int SphereCollider::layer() const { return gameObject() ? gameObject()->layer() : 0; }

void SphereCollider::OnEnable() { PhysicsWorld::AddSphere(*this); }
void SphereCollider::OnDisable() { PhysicsWorld::RemoveSphere(*this); }
void SphereCollider::OnDestroy() { PhysicsWorld::SphereDestroyed(*this); }
