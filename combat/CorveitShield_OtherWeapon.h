// A repair drone's shield, carried by the drone's weapon object. Until the repair drones
// exist it only takes the hits that enemy fire brings it, and records each one.
#pragma once
#include "combat/OtherShip_Weapon_Global.h"

class CorveitShield_OtherWeapon : public OtherShip_Weapon_Global {
  GAME_COMPONENT(CorveitShield_OtherWeapon)
public:
  // The shield fires nothing.
  void Launch(Ship_Behaviour*, Ship_Behaviour*, Transform*) override {}
  // One hit on the shield (the amount is not used); recorded as "DroneShieldDamage(<amount>)".
  void DroneShieldDamage(float damageTaken);
};
