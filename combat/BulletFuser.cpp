/*
 * Flies a plasma ball through a sideways kick, a short pull back and a final dash, all run by one
 * task that Launch starts. Every stage measures from the start point saved at launch. The target's
 * place is refreshed while it is in play, so the dash has somewhere to go even if the target is
 * lost on the way. Contacts are handled separately and don't stop the flight.
 */
#include "combat/BulletFuser.h"

#include "combat/Player_Stat.h"
#include "combat/Ship_Behaviour.h"
#include "combat/SpaceShipManager.h"
#include "combat/TurretProjectile.h"
#include "core/StorageManager.h"
#include "core/TreeConverter.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/TrailRenderer.h"

namespace {
Vector2 XY(const Vector3& v) { return Vector2(v.x, v.y); }
}  // namespace

void BulletFuser::Awake() {
  selfrb2d = GetComponent<Rigidbody2D>();
  selfTrail = GetComponent<TrailRenderer>();
}

void BulletFuser::OnEnable() {
  TurretProjectile::AtRest(selfrb2d.get());
  // Without this a reused ball would draw a streak from its last flight to its new start.
  if (TrailRenderer* trail = selfTrail.get()) trail->Clear();
  Vector3 p = transform().position();
  p.z = 0;
  transform().SetPosition(p);
}

void BulletFuser::Launch(Transform* enemyPosition, Transform* turret) {
  turretTransform = turret;
  initialBulletPositionRef = turret ? XY(turret->position()) : XY(transform().position());
  enemySavedPosition = enemyPosition;
  // With no target the saved place is the start point itself.
  lastTargetPosition = enemyPosition ? XY(enemyPosition->position()) : initialBulletPositionRef;
  StartTask(Flight());
}

// The result is at right angles to `right`: for (1, 0), a draw of 1 gives (0, 3) and a draw of 0
// gives (0, -3).
Vector2 BulletFuser::SwervePoint(int draw, const Vector2& right) {
  const float offset = draw == 1 ? -kSwerve : kSwerve;
  return Vector2(offset * right.y, -offset * right.x);
}

// Both returns the place and updates it; once the target is gone the old value stands.
Vector2 BulletFuser::TargetPosition() {
  Transform* target = enemySavedPosition.get();
  if (target && !TurretProjectile::TargetGone(target->gameObject()->GetComponent<Ship_Behaviour>()))
    lastTargetPosition = XY(target->position());
  return lastTargetPosition;
}

Task BulletFuser::Flight() {
  shootDirection = TargetPosition() - initialBulletPositionRef;
  const Vector3 right = transform().right();
  firstPointRandom = initialBulletPositionRef + SwervePoint(Random::Range(0, 2), Vector2(right.x, right.y));
  // Not normalized, unlike the later pulls: a ball still at its start point gets a vector 3 long,
  // so a push of 750.
  const Vector2 firstImpulse = firstPointRandom - XY(transform().position());
  co_await WaitSeconds(kSwerveDelay);

  Rigidbody2D* body = selfrb2d.get();
  if (!body) co_return;
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  Player_Stat* ship = ships ? ships->spaceShipInstance.get() : nullptr;
  Rigidbody2D* shipBody = ship ? ship->selfrb2d.get() : nullptr;
  // The ball takes on the player ship's velocity, so the swerve is flown relative to the moving
  // ship.
  body->SetVelocity(shipBody ? shipBody->velocity() : Vector2(0, 0));
  body->AddForce(firstImpulse * kSwerveForce);

  for (int i = 0; i < kRecallSteps; ++i) {
    TargetPosition();  // keeps the last place seen up to date
    // The pull aims one unit from the start point along the line of fire. That line was fixed at
    // launch and doesn't turn with the target.
    secondPointRandom = initialBulletPositionRef + shootDirection.normalized();
    body->AddForce((secondPointRandom - body->position()).normalized() * kSwerveForce);
    co_await WaitPhysicsStep();
  }
  // The speed left from the swerve is dropped, otherwise it would bend the dash off its aim.
  body->SetVelocity(Vector2(0, 0));
  FuseAndDestroy();
  co_await WaitSeconds(kDashSeconds);
  if (TrailRenderer* trail = selfTrail.get()) trail->Clear();
  StorageManager::NewDestroy(gameObject(), 0);
}

void BulletFuser::FuseAndDestroy() {
  Rigidbody2D* body = selfrb2d.get();
  if (!body) return;
  // One push, aimed once: the ball doesn't steer afterwards and flies on past the target until it
  // is parked.
  body->AddForce((TargetPosition() - body->position()).normalized() * kDashForce);
}

void BulletFuser::OnTriggerEnter2D(Collider2D& other) {
  const Vector2 velocity = selfrb2d ? selfrb2d->velocity() : Vector2(0, 0);
  // The effect plays for whatever was touched; only a ship goes on to take damage.
  TurretProjectile::PlayEffect(fuserImpact.get(), XY(transform().position()), Quaternion::identity(), velocity);
  Ship_Behaviour* ship = TurretProjectile::ShipOf(other);
  if (!ship) return;
  TreeConverter* talents = TreeConverter::instance.get();
  ship->TakeDamage(talents ? talents->plasmaDMG * 1.5f : 0.0f, Vector3::zero(), false, 0);
  TurretProjectile::NoteHit("Fuser");
}
