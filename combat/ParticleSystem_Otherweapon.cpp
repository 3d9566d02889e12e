#include "combat/ParticleSystem_Otherweapon.h"

#include <string>

#include "core/NotBuiltYet.h"

void ParticleSystem_Otherweapon::InitWeaponSystem(Ship_Behaviour*, int _damage, int _mirrored) {
  NotBuiltYet::Call("InitWeaponSystem(" + std::to_string(_damage) + "," + std::to_string(_mirrored) + ")",
                    "ParticleSystem_Otherweapon.InitWeaponSystem (non-player weapons)");
}

void ParticleSystem_Otherweapon::Launch(Ship_Behaviour*, Ship_Behaviour*, Transform*) {
  NotBuiltYet::Call("ParticleSystem_Otherweapon.Launch", "ParticleSystem_Otherweapon.Launch (non-player weapons)");
}
