// A homing rocket: it curves out of the ship, steers to where its target stood at launch and
// blows up there, on touching a ship or after 1.5 s, hurting every ship inside its blast.
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/Vector2.h"
#include "platform/physics/ContactFilter2D.h"

class CircleCollider2D;
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
class Ship_Behaviour;
class Transform;

class BulletRocket : public Component {
  GAME_COMPONENT(BulletRocket)
public:
  static constexpr int kBlastSlots = 10;
  static constexpr float kFuseSeconds = 1.5f;
  static constexpr float kFlightRadius = 0.4f;
  static constexpr float kParkSeconds = 0.5f;
  // Distance under which the rocket closes in.
  static constexpr float kCloseIn = 3.0f;

  float damageMultiplier = 1;
  Ref<Rigidbody2D> selfrb2d;
  Ref<Transform> selftransform;
  Ref<ParticleSystem> ExplosionPS;
  Ref<CircleCollider2D> circleColl;
  ContactFilter2D rocketContactFilter;
  // Made once with the rocket; the blast query fills at most its 10 slots.
  std::vector<Ref<Collider2D>> collisionArray = std::vector<Ref<Collider2D>>(kBlastSlots);
  bool isExploded = false;
  // The ships this activation's blasts have struck: each is struck once, however many times
  // the widened trigger meets it before the rocket is parked.
  std::vector<Ref<Ship_Behaviour>> struckShips;
  // Blast radius, taken from the talents when the rocket is first made.
  float missileSize = 0;
  // The heading chosen at launch and where the target stood then.
  int initDirection = 0;
  Vector2 destinationPoint;

  void Awake() override;
  // Re-armed from the pool: at rest, flight radius, not exploded, the 1.5 s fuse running.
  void OnEnable() override;
  // Touching a ship blows the rocket up.
  void OnTriggerEnter2D(Collider2D& other) override;

  void RocketStartMethod(Transform* turretTransform, Ship_Behaviour* enemyTarget);
  // The blast: the effect and the widened collider once, damage to each ship the blast query
  // returns that this activation has not struck yet, and one delayed park per activation.
  void RocketExplosion(Collider2D* collision);

  // The starting rotation about z for a heading `initDirection` at `distance` from the target.
  static float StartAngle(int initDirection, float distance);
  // The steering torque toward `aimed` for a rocket whose up axis is `up`.
  static float SteeringTorque(const Vector2& up, const Vector2& aimed);

private:
  Task RocketRoutine(Ref<Ship_Behaviour> enemyTarget);
  Task Fuse();
  void SteeringStep();
  float Distance() const;
  // Whether this activation's blasts have already struck `ship`.
  bool Struck(const Ship_Behaviour* ship) const;
  // The blast's park was asked for in this activation.
  bool parkAsked = false;
};
