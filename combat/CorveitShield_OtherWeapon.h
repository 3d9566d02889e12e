// A repair drone's shield bubble: it absorbs a fixed number of hits, then breaks and sends its
// drone to recharge. An enemy that rams the raised bubble (its sphere trigger) takes 20.
#pragma once
#include <vector>

#include "combat/OtherShip_Weapon_Global.h"
#include "platform/Ref.h"

class CircleCollider2D;
class Drone_Stat;
class ParticleSystem;
class SphereCollider;

class CorveitShield_OtherWeapon : public OtherShip_Weapon_Global {
  GAME_COMPONENT(CorveitShield_OtherWeapon)
public:
  // What an enemy takes when it rams the raised bubble.
  static constexpr float kRamDamage = 20;

  // Hits the shield absorbs (1 the main shield, 2 the alternate one); hits left while up.
  float shieldLifePoint = 0;
  float currentLifePoint = 0;
  Ref<Drone_Stat> attachedCorveit;
  // False: the shield follows the player's ship and ignores hits.
  bool isCorvette = true;
  // The bubble's look and body, found at creation; the body (and the sphere trigger that
  // meets rammers) is on only while the shield is up.
  Ref<ParticleSystem> selfPS;
  Ref<CircleCollider2D> selfCol;
  Ref<SphereCollider> selfSphere;

  void Awake() override;
  void OnDestroy() override;
  // Every shield awake and not destroyed, in no particular order (the play watch reads them
  // without a search of the drones' children).
  static const std::vector<Ref<CorveitShield_OtherWeapon>>& AwakeShields() { return awake_; }
  // A shield that belongs to no drone stays on the player's ship.
  void Update() override;

  // The shield fires nothing.
  void Launch(Ship_Behaviour*, Ship_Behaviour*, Transform*) override {}
  // Raised with a full count; lowered (the bubble fades on its own).
  void ActivateShieldComp();
  void DesactivateShieldComp();
  // One hit on the shield (the amount is not used); at 0 hits left the shield breaks.
  void DroneShieldDamage(float damageTaken);
  void OnTriggerEnter3D(Component& other) override;

private:
  void SwitchBody(bool on);
  static inline std::vector<Ref<CorveitShield_OtherWeapon>> awake_;
};
