// An enemy's homing missile: kicked out to one side, it turns toward the point where its
// target was at launch, flies free for a while, then homes on that point and vanishes 2 s
// after reaching it. It hurts the player's ship on contact and uses up one hit of a repair
// drone's shield. In the hub it only flies straight ahead. Fired as a pooled copy per shot.
#pragma once
#include "combat/OtherShip_Weapon_Global.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/Vector2.h"

class Collider2D;
class ParticleSystem;
class Player_Stat;
class Rigidbody2D;

class Missile_OtherWeapon : public OtherShip_Weapon_Global {
  GAME_COMPONENT(Missile_OtherWeapon)
public:
  static constexpr const char kFlightTask[] = "MissileRoutine";
  // The side kick at launch, along the launcher's right axis.
  static constexpr float kSideKick = 200;
  // The turn phase ends within this many degrees of the aim.
  static constexpr float kAimTolerance = 5;
  static constexpr float kTurnTorque = 50;
  static constexpr float kHomingTorque = 30;
  // Homing ends this close to the destination point.
  static constexpr float kArrivalDistance = 2;
  // Seconds the missile lingers at its point, and its flight in the hub.
  static constexpr float kLingerSeconds = 2;
  static constexpr float kHubFlightSeconds = 3;
  // A turn or homing phase that lasts longer than this (game seconds) ends the missile.
  static constexpr float kPhaseCapSeconds = 8;

  Ref<ParticleSystem> explosionMissile;
  // Forward thrust per physics step, and the damage dealt to the player's ship (template).
  float speed = 0;
  float damage = 0;
  // Seconds of free flight after the first turn.
  float initSpread = 2;
  // While set, the turn and homing phases end at once.
  bool ricochet = false;
  // The missile is being returned to the pool.
  bool dying = false;
  Ref<Player_Stat> playerStatRef;
  Ref<Rigidbody2D> selfrb2d;

  void Awake() override;
  // Not dying, no ricochet, drag 3.
  void OnEnable() override;
  // Starts the flight; the launch point is not used.
  void Launch(Ship_Behaviour* launcher, Ship_Behaviour* targetShip, Transform* launchTransform) override;
  bool ReturnsToPoolAfterShot() const override { return true; }
  void OnTriggerEnter2D(Collider2D& other) override;
  // Once only: back to the pool after `time` seconds.
  void SelfDestruct(float time);

private:
  Task MissileRoutine(Ref<Ship_Behaviour> launcher, Vector2 destination);
  // +1 when the aim lies counter-clockwise of the missile's heading, else -1.
  float TurnSign(const Vector2& aim) const;
  float AngleToAim(const Vector2& aim) const;
};
