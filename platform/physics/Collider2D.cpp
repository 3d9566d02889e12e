/*
 * Holds a collider's settings and passes their changes on to its solver fixture. The enable,
 * disable and destroy hooks hand the collider to PhysicsWorld, and the other methods then work
 * through the fixture kept in the runtime state. Setters store the value first and touch the
 * fixture only if there is one, so a change made while out of the world waits in the fields.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cmath>

#include "platform/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsUnits.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

Collider2D::~Collider2D() {
  // Covers a collider destroyed while it still has a place in the world's table.
  if (rt_.slot >= 0) PhysicsWorld::RemoveCollider(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (rt_.fixture) {
    rt_.fixture->SetSensor(trigger);
    // Contacts that already exist were filtered under the old flag; this makes Box2D filter them
    // again.
    rt_.fixture->Refilter();
    PhysicsWorld::NoteFixturesChanged();
  }
}

void Collider2D::SetOffset(const Vector2& offset) {
  if (offset_ == offset) return;
  offset_ = offset;
  ShapeChanged();
}

int Collider2D::layer() const { return gameObject() ? gameObject()->layer() : 0; }

Rigidbody2D* Collider2D::attachedRigidbody() const { return rt_.attached.get(); }

bool Collider2D::isInWorld() const { return rt_.fixture && rt_.fixture->GetBody()->IsEnabled(); }

Bounds2D Collider2D::bounds() const {
  Bounds2D out;
  if (!isInWorld()) return out;
  b2AABB box;
  rt_.fixture->GetShape()->ComputeAABB(&box, rt_.fixture->GetBody()->GetTransform(), 0);
  out.min = PhysicsUnits::ToUnits(box.lowerBound);
  out.max = PhysicsUnits::ToUnits(box.upperBound);
  return out;
}

bool Collider2D::OverlapPoint(const Vector2& point) const {
  return isInWorld() && rt_.fixture->TestPoint(PhysicsUnits::ToMeters(point));
}

int Collider2D::OverlapCollider(const ContactFilter2D& filter, std::vector<Ref<Collider2D>>& results) const {
  return Physics2D::OverlapCollider(*this, filter, results);
}

void Collider2D::OnEnable() { PhysicsWorld::AddCollider(*this); }
void Collider2D::OnDisable() { PhysicsWorld::RemoveCollider(*this); }
void Collider2D::OnDestroy() { PhysicsWorld::ColliderDestroyed(*this); }

void Collider2D::ShapeChanged() {
  if (rt_.fixture) PhysicsWorld::RebuildFixture(*this);
}

// Scales, turns, then shifts. With scale (2, 1), a quarter turn and position (5, 0), local (1, 0)
// becomes (2, 0), then (0, 2), then (5, 2), and only then metres.
Vector2 Collider2D::PlaceInFrame(const ColliderFrame& frame, const Vector2& local) {
  const Vector2 scaled = Vector2::Scale(local, frame.scale);
  const float c = std::cos(frame.angle), s = std::sin(frame.angle);
  const Vector2 turned{c * scaled.x - s * scaled.y, s * scaled.x + c * scaled.y};
  return {PhysicsUnits::ToMeters(frame.position.x + turned.x), PhysicsUnits::ToMeters(frame.position.y + turned.y)};
}
