// The empty turret weapon ("None"): it ignores every order.
#pragma once
#include "combat/WeaponGlobal.h"

class WeaponNone : public WeaponGlobal {
  GAME_COMPONENT(WeaponNone)
public:
  void Setup() override {}
  void Fire(TurretScript*, Ship_Behaviour*) override {}
  void StopFire(bool) override {}
};
