// Stands in for a turret weapon whose class is not written yet: the turret stays silent and
// the log names the missing class once, when the weapon is attached.
#pragma once
#include <string>

#include "combat/WeaponGlobal.h"

class WeaponNotBuilt : public WeaponGlobal {
  GAME_COMPONENT(WeaponNotBuilt)
public:
  // The class the saved weapon name stands for, e.g. "WeaponFuser".
  std::string weaponClass;

  void Setup() override {}
  void Fire(TurretScript*, Ship_Behaviour*) override {}
  void StopFire(bool) override {}
};
