/*
 * Steers a rocket to a point fixed at launch and blasts the ships around it. The blast can come
 * from the end of the flight, from touching a ship or from the fuse, and all three meet in
 * RocketExplosion. That method may run more than once per flight, so flags and a list of struck
 * ships, reset in OnEnable, keep the effect, each ship's damage and the parking to one time each.
 */
#include "combat/BulletRocket.h"

#include "combat/Ship_Behaviour.h"
#include "combat/TurretProjectile.h"
#include "core/StorageManager.h"
#include "core/TreeConverter.h"
#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
Vector2 XY(const Vector3& v) { return Vector2(v.x, v.y); }
const Vector2 kThrust(0, 180);
const Vector2 kLaunchPush(50, 0);
constexpr float kTurnTorque = 150.0f;
}  // namespace

void BulletRocket::Awake() {
  selfrb2d = GetComponent<Rigidbody2D>();
  selftransform = &transform();
  circleColl = GetComponent<CircleCollider2D>();
  TreeConverter* talents = TreeConverter::instance.get();
  // Read once when the rocket is created; a pooled rocket keeps this blast radius through its
  // later flights.
  missileSize = talents ? talents->missileAOE : 0.0f;
}

void BulletRocket::OnEnable() {
  TurretProjectile::AtRest(selfrb2d.get());
  // The last blast widened the collider, so it is brought back to flight size here.
  if (CircleCollider2D* circle = circleColl.get()) circle->SetRadius(kFlightRadius);
  isExploded = false;
  struckShips.clear();
  parkAsked = false;
  StartTask(Fuse());
}

Task BulletRocket::Fuse() {
  co_await WaitSeconds(kFuseSeconds);
  if (!isExploded) RocketExplosion(nullptr);
}

void BulletRocket::RocketStartMethod(Transform*, Ship_Behaviour* enemyTarget) { StartTask(RocketRoutine(enemyTarget)); }

float BulletRocket::StartAngle(int initDirection, float distance) {
  // The farther the target, the closer the start is to the drawn angle: distance 4 gives -90 and
  // 19 gives initDirection. For initDirection -30, a distance of 11.5 lies halfway and gives -60.
  return Mathf::Lerp(-90.0f, static_cast<float>(initDirection), (distance - 4.0f) / 15.0f);
}

// The cross product gives the side to turn to and the angle gives the strength: up (0, 1) with aim
// (1, 0) is 90 degrees clockwise, so -75. A target straight behind has a cross of 0 and still gets
// the full -150, so the rocket doesn't stall facing away.
float BulletRocket::SteeringTorque(const Vector2& up, const Vector2& aimed) {
  const float angle = Vector2::Angle(up, aimed);
  const float cross = up.x * aimed.y - up.y * aimed.x;
  const float normal = cross > 0 ? 1.0f : -1.0f;
  return normal * angle / 180.0f * kTurnTorque;
}

float BulletRocket::Distance() const { return Vector2::Distance(destinationPoint, XY(transform().position())); }

void BulletRocket::SteeringStep() {
  Rigidbody2D* body = selfrb2d.get();
  if (!body) return;
  const Vector3 up = transform().up();
  body->AddTorque(SteeringTorque(Vector2(up.x, up.y), destinationPoint - XY(transform().position())));
  body->AddRelativeForce(kThrust);
}

Task BulletRocket::RocketRoutine(Ref<Ship_Behaviour> enemyTarget) {
  Rigidbody2D* body = selfrb2d.get();
  if (!body) co_return;
  body->SetDrag(5);
  body->SetAngularDrag(3);
  initDirection = Random::Range(0, 2) == 0 ? Random::Range(-150, -180) : Random::Range(0, -30);
  Ship_Behaviour* target = enemyTarget.get();
  // The point is taken once, so the rocket doesn't chase a ship that moves on.
  destinationPoint = target ? XY(target->transform().position()) : XY(transform().position());
  body->SetRotation(StartAngle(initDirection, Distance()));
  body->AddForce(kLaunchPush);
  body->AddRelativeForce(kThrust);

  SteeringStep();
  co_await WaitPhysicsStep();
  while (Distance() > kCloseIn) {
    SteeringStep();
    co_await WaitPhysicsStep();
  }
  // Close in, the rocket flies on for as long as each step brings it nearer. Distances of 0.8, 0.5
  // and 0.6 end the loop at 0.6, just past the nearest point. The start value is merely large
  // enough to let the first step run.
  float previous = 1000.0f;
  float distance = Distance();
  while (distance < previous) {
    SteeringStep();
    previous = distance;
    co_await WaitPhysicsStep();
    distance = Distance();
  }
  // Strong angular drag damps the turning and no linear drag slows the short coast before the
  // blast.
  body->SetAngularDrag(15);
  body->SetDrag(0);
  co_await WaitSeconds(0.05f);
  RocketExplosion(nullptr);
}

void BulletRocket::OnTriggerEnter2D(Collider2D& other) {
  // After the blast the collider is still wide, so a ship that enters it before parking comes
  // through here and is struck too.
  if (TurretProjectile::ShipOf(other)) RocketExplosion(&other);
}

bool BulletRocket::Struck(const Ship_Behaviour* ship) const {
  for (const Ref<Ship_Behaviour>& s : struckShips)
    if (s.get() == ship) return true;
  return false;
}

void BulletRocket::RocketExplosion(Collider2D*) {
  if (Rigidbody2D* body = selfrb2d.get()) body->SetVelocity(Vector2(0, 0));
  CircleCollider2D* circle = circleColl.get();
  if (!isExploded) {
    isExploded = true;
    // Must come before the overlap query below, which finds ships with this same collider.
    if (circle) circle->SetRadius(missileSize);
    if (ParticleSystem* effect =
            TurretProjectile::PlayEffect(ExplosionPS.get(), XY(transform().position()), Quaternion::identity()))
      effect->transform().SetLocalScale(Vector3(missileSize, missileSize, missileSize));
  }
  if (circle) {
    TreeConverter* talents = TreeConverter::instance.get();
    const float amount = talents ? talents->missileDMG * 1.5f : 0.0f;
    const int count = Physics2D::OverlapCollider(*circle, rocketContactFilter, collisionArray);
    for (int i = 0; i < count; ++i) {
      Collider2D* hit = collisionArray[static_cast<size_t>(i)].get();
      Ship_Behaviour* ship = hit ? TurretProjectile::ShipOf(*hit) : nullptr;
      // A ship with several colliders in range, or one hit by an earlier blast of this flight, is
      // passed over.
      if (!ship || Struck(ship)) continue;
      // Listed before the damage, so a blast set off by that damage wouldn't strike the ship
      // again.
      struckShips.push_back(ship);
      ship->TakeDamage(amount, Vector3::zero(), false, 0);
      TurretProjectile::NoteHit("Rocket");
    }
  }
  // One park per activation: a second blast in the same flight asks for no later one.
  if (!parkAsked) {
    parkAsked = true;
    StorageManager::NewDestroy(gameObject(), kParkSeconds);
  }
}
