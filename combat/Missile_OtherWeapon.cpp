/*
 * Steers a rigid body with forces inside one task, in phases: turn, free flight, homing, linger.
 * Launch sets the starting pose and the side kick, then hands MissileRoutine the target's position
 * as a fixed point. The turn and homing loops apply torque once per physics step and stop on
 * success, on ricochet or at the time cap. Contact can end the flight in any phase; it and the
 * task both finish through SelfDestruct, which acts on its first call in an activation.
 */
#include "combat/Missile_OtherWeapon.h"

#include "platform/particles/ParticleSystem.h"

#include "combat/CorveitShield_OtherWeapon.h"
#include "combat/Player_Stat.h"
#include "core/AudioManager.h"
#include "core/Calc_Helper.h"
#include "core/StorageManager.h"
#include "hub/IdleGameManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/Operations.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

GAME_OPERATION(Missile_OtherWeapon, SelfDestruct);

namespace {
Vector2 XY(const Vector3& p) { return Vector2(p.x, p.y); }
}  // namespace

void Missile_OtherWeapon::Awake() { selfrb2d = GetComponent<Rigidbody2D>(); }

void Missile_OtherWeapon::OnEnable() {
  ricochet = false;
  // Must be cleared on reuse, or SelfDestruct would return at once and the copy would stay in
  // play.
  dying = false;
  if (Rigidbody2D* rb = selfrb2d.get()) rb->SetDrag(3);
}

void Missile_OtherWeapon::Launch(Ship_Behaviour* launcher, Ship_Behaviour* targetShip, Transform*) {
  if (!launcher || !targetShip) {
    Log::Warn("Missile_OtherWeapon: launched without a launcher or a target; it is returned");
    SelfDestruct(0);
    return;
  }
  transform().SetUp(launcher->transform().up());
  const float side = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
  if (Rigidbody2D* rb = selfrb2d.get()) {
    // The body is given the transform's pose before any force acts, so the flight starts from the
    // launcher's heading.
    rb->SetRotation(transform().eulerAngles().z);
    rb->SetPosition(XY(transform().position()));
    rb->AddForce(XY(launcher->transform().right()) * (kSideKick * side));
  }
  StartTask(kFlightTask, MissileRoutine(launcher, XY(targetShip->transform().position())));
}

float Missile_OtherWeapon::TurnSign(const Vector2& aim) const {
  // Heading (0, 1) and aim (-1, 0) give a positive cross product, so the result is +1.
  return Mathf::CrossZ(XY(transform().up()), aim) > 0 ? 1.0f : -1.0f;
}

float Missile_OtherWeapon::AngleToAim(const Vector2& aim) const { return Vector2::Angle(XY(transform().up()), aim); }

Task Missile_OtherWeapon::MissileRoutine(Ref<Ship_Behaviour>, Vector2 destination) {
  Rigidbody2D* rb = selfrb2d.get();
  if (!rb) {
    Log::Warn("Missile_OtherWeapon on '", gameObject()->name(), "': no rigid body; it is returned");
    SelfDestruct(0);
    co_return;
  }
  const Vector2 forward(0, speed);
  const Vector2 firstAim = destination - XY(transform().position());

  // The hub flight gets a single push without drag, and its delayed return is requested right
  // away.
  if (IdleGameManager::instance) {
    rb->SetDrag(0);
    rb->AddRelativeForce(forward);
    SelfDestruct(kHubFlightSeconds);
    co_return;
  }

  // Direction and aim are both fixed here for the whole turn phase; the homing loop works them out
  // anew at each step.
  const float n = TurnSign(firstAim);
  float started = Time::time();
  while (!ricochet && AngleToAim(firstAim) > kAimTolerance) {
    // Ends a missile whose heading does not come within the tolerance, so the loop cannot run
    // forever.
    if (Time::time() - started > kPhaseCapSeconds) {
      SelfDestruct(0);
      co_return;
    }
    rb->AddTorque(n * kTurnTorque);
    co_await WaitPhysicsStep();
  }

  // Strong angular drag damps the spin left by the turn; it is lowered again below so that the
  // homing torque can steer.
  rb->SetAngularDrag(10);
  co_await WaitSeconds(initSpread);

  rb->SetAngularDrag(2);
  started = Time::time();
  while (!ricochet && (destination - XY(transform().position())).magnitude() > kArrivalDistance) {
    if (Time::time() - started > kPhaseCapSeconds) {
      SelfDestruct(0);
      co_return;
    }
    const Vector2 aim = destination - XY(transform().position());
    // Torque shrinks with the error: 90 degrees off gives 15, 180 gives the full 30.
    rb->AddTorque(TurnSign(aim) * (AngleToAim(aim) / 180.0f) * kHomingTorque);
    rb->AddRelativeForce(forward);
    co_await WaitPhysicsStep();
  }

  rb->SetDrag(0);
  co_await WaitSeconds(kLingerSeconds);
  SelfDestruct(0);
}

void Missile_OtherWeapon::OnTriggerEnter2D(Collider2D& other) {
  GameObject* hit = other.gameObject();
  if (auto* ship = hit->GetComponent<Player_Stat>()) {
    if (!playerStatRef) playerStatRef = ship;
    // Handed over before the damage call, so the ship already has this effect when the hit is
    // worked out.
    ship->LastPSToInstantiate(explosionMissile.get());
    ship->TakeDamage(damage, transform().position(), false, 0);
    SelfDestruct(0);
  } else if (auto* shield = hit->GetComponent<CorveitShield_OtherWeapon>()) {
    shield->DroneShieldDamage(damage);
    const Vector2 me = XY(transform().position());
    const Vector2 centre = XY(hit->transform().position());
    // The effect sits halfway between the two centres: (2, 0) and (0, 0) give (1, 0).
    if (ParticleSystem* effect = explosionMissile.get())
      StorageManager::ParticleInstantiate(effect, (me + centre) * 0.5f, Calc_Helper::GetAngleFromXAxis(centre, me), false, 0);
    SelfDestruct(0);
  }
  AudioManager::Play("SmallExplosion");
}

void Missile_OtherWeapon::SelfDestruct(float time) {
  // The first call's delay stands; a later call changes nothing, even with a shorter time.
  if (dying) return;
  dying = true;
  StorageManager::NewDestroy(gameObject(), time);
}
