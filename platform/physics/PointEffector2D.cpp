/*
 * Pushes or pulls the dynamic bodies that overlap one collider on the effector's object, and can
 * damp their motion. Enabling and disabling the component puts it on and takes it off the world's
 * list, and the world calls ApplyForces before a solver step. ApplyForces first gathers distinct
 * bodies from a coarse box query, narrowed by layer and by exact shape, and only then applies
 * forces, once per body. The setters refuse values that are not finite, so a bad number cannot
 * reach the solver through these fields.
 */
#include "platform/physics/PointEffector2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsUnits.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeTests.h"

namespace {
constexpr float kMinDistance = 0.1f;

// Returning true keeps the query going. The tree works on enlarged boxes, so found may hold
// fixtures that do not touch the effector, and several of one body.
struct FixtureCollector : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    return true;
  }
};

bool Finite(float v) { return std::isfinite(v); }

// The collider the effector works through: a trigger on its object, else any collider there.
b2Fixture* EffectorFixture(const GameObject& owner) {
  b2Fixture* any = nullptr;
  for (Collider2D* c : owner.GetComponents<Collider2D>()) {
    b2Fixture* f = PhysicsWorld::FixtureOf(*c);
    if (!f) continue;
    if (c->isTrigger()) return f;
    if (!any) any = f;
  }
  return any;
}

// A circle gives its true centre. Other shapes give the middle of their world box, which need not
// be the centroid: a triangle (0,0), (2,0), (0,2) gives (1,1).
b2Vec2 ShapeCentre(const b2Fixture& f) {
  const b2Transform& xf = f.GetBody()->GetTransform();
  if (f.GetType() == b2Shape::e_circle) return b2Mul(xf, static_cast<const b2CircleShape*>(f.GetShape())->m_p);
  b2AABB box;
  f.GetShape()->ComputeAABB(&box, xf, 0);
  return box.GetCenter();
}
}  // namespace

void PointEffector2D::SetForceMagnitude(float magnitude) {
  if (!Finite(magnitude)) {
    Log::Warn("PointEffector2D on '", name(), "': force magnitude ", magnitude, " ignored");
    return;
  }
  forceMagnitude_ = magnitude;
}

void PointEffector2D::SetDistanceScale(float scale) {
  // Zero is refused along with negatives; the old scale then stays.
  if (Finite(scale) && scale > 0) distanceScale_ = scale;
}

void PointEffector2D::SetDrag(float drag) {
  if (Finite(drag)) drag_ = std::max(0.0f, drag);
}

void PointEffector2D::SetAngularDrag(float drag) {
  if (Finite(drag)) angularDrag_ = std::max(0.0f, drag);
}

void PointEffector2D::OnEnable() { PhysicsWorld::AddEffector(*this); }
void PointEffector2D::OnDisable() { PhysicsWorld::RemoveEffector(*this); }

void PointEffector2D::ApplyForces() {
  b2World* world = PhysicsWorld::SolverWorld();
  if (!world || !gameObject()) return;
  b2Fixture* own = EffectorFixture(*gameObject());
  if (!own) return;
  const b2Body* ownBody = own->GetBody();
  const Collider2D* ownCollider = PhysicsWorld::ColliderOf(own);
  const int ownLayer = ownCollider ? ownCollider->layer() : 0;

  b2AABB box;
  own->GetShape()->ComputeAABB(&box, ownBody->GetTransform(), 0);
  FixtureCollector query;
  world->QueryAABB(&query, box);

  std::vector<b2Body*> bodies;
  for (b2Fixture* f : query.found) {
    b2Body* body = f->GetBody();
    if (body == ownBody || body->GetType() != b2_dynamicBody) continue;
    // A body with several fixtures is pushed once. It is listed only after a fixture passes the
    // tests below, so one rejected fixture does not rule out its others.
    if (std::find(bodies.begin(), bodies.end(), body) != bodies.end()) continue;
    const Collider2D* c = PhysicsWorld::ColliderOf(f);
    if (!c) continue;
    const bool layerOk = useColliderMask_ ? (static_cast<uint32_t>(colliderMask_) & PhysicsLayers::Bit(c->layer())) != 0
                                          : PhysicsLayers::Meets(ownLayer, c->layer());
    if (!layerOk) continue;
    if (!ShapeTests::Overlap(*own->GetShape(), ownBody->GetTransform(), *f->GetShape(), body->GetTransform())) continue;
    bodies.push_back(body);
  }

  const b2Vec2 source = ShapeCentre(*own);
  for (b2Body* body : bodies) {
    b2Vec2 force(0, 0);
    b2Vec2 away = body->GetWorldCenter() - source;
    // Normalize returns the former length and leaves away as a unit vector. A body right on the
    // source has no direction and gets no push.
    const float length = away.Normalize();
    if (length > b2_epsilon && forceMagnitude_ != 0) {
      // With scale 2, a body 3 units away counts as 6: magnitude 36 becomes 6 for InverseLinear
      // and 1 for InverseSquared.
      const float distance = std::max(PhysicsUnits::ToUnits(length) * distanceScale_, kMinDistance);
      float magnitude = forceMagnitude_;
      if (forceMode_ == EffectorForceMode2D::InverseLinear) magnitude /= distance;
      if (forceMode_ == EffectorForceMode2D::InverseSquared) magnitude /= distance * distance;
      force = (magnitude * PhysicsUnits::kForceToSolver) * away;
    }
    // Multiplying by mass makes the slowdown the same for light and heavy bodies.
    if (drag_ > 0) force -= (drag_ * body->GetMass()) * body->GetLinearVelocity();
    // Runs even for a zero force, so a sleeping body inside is woken.
    body->ApplyForceToCenter(force, true);
    if (angularDrag_ > 0) body->ApplyTorque(-angularDrag_ * body->GetInertia() * body->GetAngularVelocity(), true);
  }
}
