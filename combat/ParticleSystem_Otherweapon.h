// A battery of particle guns on an enemy, boss part or drone. Only its type and its arming
// call exist yet; the guns themselves come with the non-player weapons.
#pragma once
#include "combat/OtherShip_Weapon_Global.h"

class ParticleSystem_Otherweapon : public OtherShip_Weapon_Global {
  GAME_COMPONENT(ParticleSystem_Otherweapon)
public:
  // Arms the battery for its carrier (recorded; not built yet).
  void InitWeaponSystem(Ship_Behaviour* _parentSP, int _damage, int _mirrored);
  // Fires the guns (recorded; not built yet).
  void Launch(Ship_Behaviour* launcher, Ship_Behaviour* targetShip, Transform* launchTransform) override;
};
