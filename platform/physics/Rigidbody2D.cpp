/*
 * Keeps a body's settings in the component and mirrors them into a solver body while one exists.
 * Numeric setters refuse values that are not finite, store the rest and pass them on if there is a
 * body; the pose and velocity getters ask the solver body first and fall back on the transform or
 * the stored field. Game units and degrees are used outside, metres and radians inside. Teleports
 * act at once and are reported to PhysicsWorld, while MovePosition and MoveRotation only leave a
 * target for the next step. ApplyMass puts the game's mass back whenever a solver call here has
 * recomputed it from the shapes.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/Transform.h"
#include "platform/physics/PhysicsUnits.h"
#include "platform/physics/PhysicsWorld.h"

using PhysicsUnits::ToMeters;
using PhysicsUnits::ToUnits;

namespace {
constexpr float kMinMass = 1e-4f;

bool Finite(float v) { return std::isfinite(v); }

// Physics calls with a value that is not a number change nothing, and say so.
bool Accept(const Rigidbody2D& rb, const char* what, bool ok) {
  if (!ok) Log::Warn("Rigidbody2D.", what, " on '", rb.name(), "': not a number, ignored");
  return ok;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
  // The component may be destroyed while it still holds a solver body, which must not outlive it.
  if (rt_.body) PhysicsWorld::RemoveBody(*this);
}

void Rigidbody2D::OnEnable() { PhysicsWorld::AddBody(*this); }
void Rigidbody2D::OnDisable() { PhysicsWorld::RemoveBody(*this); }

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (!rt_.body) return;
  rt_.body->SetType(PhysicsUnits::SolverType(type));
  PhysicsWorld::NoteChange();
  // SetType recomputes the mass from the shapes, so the game's mass is put back after it. For a
  // body that is no longer dynamic this does nothing.
  ApplyMass();
}

void Rigidbody2D::SetMass(float mass) {
  if (!Accept(*this, "mass", Finite(mass))) return;
  // Zero or a negative mass becomes 0.0001; the solver itself would take such a mass as 1 kg.
  if (mass < kMinMass) {
    Log::Warn("Rigidbody2D.mass on '", name(), "': ", mass, " is raised to ", kMinMass);
    mass = kMinMass;
  }
  mass_ = mass;
  ApplyMass();
}

float Rigidbody2D::inertia() const {
  if (inertiaSet_ || !rt_.body) return inertia_;
  const b2Body* b = rt_.body;
  // The solver reports inertia about the body's origin, so the share due to the offset centre of
  // mass is taken off. With inertia 10, mass 2 and the centre 1 m away, 10 - 2 * 1 = 8 remains,
  // before the change of units.
  const float aboutCentre = b->GetInertia() - b->GetMass() * b2Dot(b->GetLocalCenter(), b->GetLocalCenter());
  return aboutCentre / PhysicsUnits::kTorqueToSolver;
}

void Rigidbody2D::SetInertia(float inertia) {
  if (!Accept(*this, "inertia", Finite(inertia) && inertia >= 0)) return;
  inertia_ = inertia;
  // From here on the inertia no longer follows the mass or the shapes; no setter here turns this
  // off again.
  inertiaSet_ = true;
  ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!Accept(*this, "gravityScale", Finite(scale))) return;
  gravityScale_ = scale;
  if (rt_.body) rt_.body->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
  if (!Accept(*this, "drag", Finite(drag))) return;
  drag_ = std::max(0.0f, drag);
  if (rt_.body) rt_.body->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  if (!Accept(*this, "angularDrag", Finite(drag))) return;
  angularDrag_ = std::max(0.0f, drag);
  if (rt_.body) rt_.body->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (rt_.body) {
    rt_.body->SetFixedRotation(freeze);
    // A change of fixed rotation stops the spin and resets the mass data from the shapes, so mass
    // and inertia must be applied again.
    ApplyMass();
  }
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (simulated_ == simulated) return;
  simulated_ = simulated;
  if (rt_.body) rt_.body->SetEnabled(simulated);
  PhysicsWorld::NoteChange();
  // Switching a body takes its fixtures out of the world or brings them back, so the trigger pass
  // must renew its kept list. NoteChange alone covers only what queries keep.
  PhysicsWorld::NoteFixturesChanged();
}

// Forces and contacts change the solver's velocity without touching velocity_, so a live body is
// asked first.
Vector2 Rigidbody2D::velocity() const { return rt_.body ? ToUnits(rt_.body->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(const Vector2& v) {
  if (!Accept(*this, "velocity", PhysicsUnits::IsFinite(v))) return;
  velocity_ = v;
  // The solver ignores this on a static body, so velocity() then still reads zero.
  if (rt_.body) rt_.body->SetLinearVelocity(ToMeters(v));
}

float Rigidbody2D::angularVelocity() const {
  return rt_.body ? rt_.body->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!Accept(*this, "angularVelocity", Finite(degreesPerSecond))) return;
  angularVelocity_ = degreesPerSecond;
  if (rt_.body) rt_.body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const {
  if (rt_.body) return ToUnits(rt_.body->GetPosition());
  return gameObject() ? Vector2(transform().position()) : Vector2::zero();
}

void Rigidbody2D::SetPosition(const Vector2& p) {
  if (!Accept(*this, "position", PhysicsUnits::IsFinite(p))) return;
  if (!gameObject()) return;
  Transform& t = transform();
  const Vector3 old = t.position();
  // Only x and y move; the depth stays as it was.
  t.SetPosition({p.x, p.y, old.z});
  if (!rt_.body) return;
  // Read back from the transform rather than taken from p, so it matches what the transform
  // reports and the teleport is already on record as synced.
  rt_.syncedPosition = t.position();
  rt_.body->SetTransform(ToMeters(p), rt_.body->GetAngle());
  PhysicsWorld::BodyPlaced(*this);
  PhysicsWorld::NoteChange();
  // SetTransform does not wake a body. Without this, one asleep on the ground and placed in
  // mid-air would hang there.
  if (rt_.body->GetType() != b2_staticBody) rt_.body->SetAwake(true);
}

float Rigidbody2D::rotation() const {
  if (rt_.body) return rt_.body->GetAngle() * Mathf::Rad2Deg;
  return gameObject() ? PhysicsUnits::AngleOf(transform().rotation()) * Mathf::Rad2Deg : 0.0f;
}

void Rigidbody2D::SetRotation(float degrees) {
  if (!Accept(*this, "rotation", Finite(degrees))) return;
  if (!gameObject()) return;
  Transform& t = transform();
  const Vector3 e = t.eulerAngles();
  // Replaces the turn about z and keeps any tilt about x and y.
  t.SetRotation(Quaternion::Euler(e.x, e.y, degrees));
  if (!rt_.body) return;
  rt_.syncedRotation = t.rotation();
  rt_.body->SetTransform(rt_.body->GetPosition(), degrees * Mathf::Deg2Rad);
  PhysicsWorld::BodyPlaced(*this);
  PhysicsWorld::NoteChange();
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
  return rt_.body ? ToUnits(rt_.body->GetWorldCenter()) : position();
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
  // Accept comes first, so a bad value is reported even when there is no body to push.
  if (!Accept(*this, "AddForce", PhysicsUnits::IsFinite(force)) || !rt_.body) return;
  const b2Vec2 f = PhysicsUnits::kForceToSolver * b2Vec2(force.x, force.y);
  if (mode == ForceMode2D::Impulse)
    rt_.body->ApplyLinearImpulseToCenter(f, true);
  else
    rt_.body->ApplyForceToCenter(f, true);
}

void Rigidbody2D::AddRelativeForce(const Vector2& force, ForceMode2D mode) {
  if (!Accept(*this, "AddRelativeForce", PhysicsUnits::IsFinite(force)) || !rt_.body) return;
  // The vector is turned while still in game units, because AddForce does the scaling; scaling
  // here too would apply the factor twice. On a body turned by 90 degrees, (1, 0) becomes (0, 1).
  const b2Vec2 world = rt_.body->GetWorldVector(b2Vec2(force.x, force.y));
  AddForce({world.x, world.y}, mode);
}

void Rigidbody2D::AddForceAtPosition(const Vector2& force, const Vector2& worldPoint, ForceMode2D mode) {
  if (!Accept(*this, "AddForceAtPosition", PhysicsUnits::IsFinite(force) && PhysicsUnits::IsFinite(worldPoint)) ||
      !rt_.body)
    return;
  // A point off the centre of mass also gives the body a spin. The force and the point need
  // different conversions, one by the force factor, the other to metres.
  const b2Vec2 f = PhysicsUnits::kForceToSolver * b2Vec2(force.x, force.y);
  if (mode == ForceMode2D::Impulse)
    rt_.body->ApplyLinearImpulse(f, ToMeters(worldPoint), true);
  else
    rt_.body->ApplyForce(f, ToMeters(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!Accept(*this, "AddTorque", Finite(torque)) || !rt_.body) return;
  const float t = torque * PhysicsUnits::kTorqueToSolver;
  if (mode == ForceMode2D::Impulse)
    rt_.body->ApplyAngularImpulse(t, true);
  else
    rt_.body->ApplyTorque(t, true);
}

void Rigidbody2D::MovePosition(const Vector2& p) {
  if (!Accept(*this, "MovePosition", PhysicsUnits::IsFinite(p)) || !rt_.body) return;
  // Only notes the target: a second call before the step replaces the first, and without a body
  // the request is dropped.
  rt_.hasMoveTarget = true;
  rt_.moveTarget = p;
  PhysicsWorld::BodyMoveDue(*this);
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!Accept(*this, "MoveRotation", Finite(degrees)) || !rt_.body) return;
  rt_.hasMoveRotation = true;
  // Kept in radians, ready for the solver, while moveTarget stays in game units.
  rt_.moveRotation = degrees * Mathf::Deg2Rad;
  PhysicsWorld::BodyMoveDue(*this);
}

bool Rigidbody2D::IsAwake() const { return rt_.body && rt_.body->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (rt_.body) rt_.body->SetAwake(true);
}

// The solver derives mass from shapes; the game sets it. The shapes still give the centre of
// mass and, unless set, the inertia scaled to the mass.
void Rigidbody2D::ApplyMass() {
  b2Body* body = rt_.body;
  if (!body || body->GetType() != b2_dynamicBody) return;
  // Must come first: after an earlier ApplyMass the body reports the mass set then, and the ratio
  // below needs the mass of the shapes.
  body->ResetMassData();
  const float shapeMass = body->GetMass();
  const b2Vec2 centre = body->GetLocalCenter();
  const float shapeInertia = body->GetInertia() - shapeMass * b2Dot(centre, centre);
  b2MassData data;
  data.mass = mass_;
  data.center = centre;
  float aboutCentre = 0;
  // An inertia set by the game wins. Otherwise the shapes' inertia is scaled by mass: shapes of
  // mass 4 and inertia 8, with mass_ 2, give 8 * (2 / 4) = 4. Without shape mass it stays 0, which
  // also avoids a division by zero.
  if (inertiaSet_)
    aboutCentre = inertia_ * PhysicsUnits::kTorqueToSolver;
  else if (shapeMass > 0)
    aboutCentre = shapeInertia * (mass_ / shapeMass);
  // SetMassData expects inertia about the body's origin, so the offset is added back using the new
  // mass: 4 about a centre 1 m away, at mass 2, becomes 4 + 2 * 1 = 6.
  data.I = aboutCentre + mass_ * b2Dot(centre, centre);
  body->SetMassData(&data);
}
