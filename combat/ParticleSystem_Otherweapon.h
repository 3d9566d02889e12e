// A battery of particle guns on an enemy, boss part or drone: one gun per child of its
// object (the gun positions), made once from the gun template and kept across activations;
// a launch plays every gun, each starting a little after the one before.
#pragma once
#include <vector>

#include "combat/OtherShip_Weapon_Global.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class ParticleSystem;

class ParticleSystem_Otherweapon : public OtherShip_Weapon_Global {
  GAME_COMPONENT(ParticleSystem_Otherweapon)
public:
  // The gun template to use instead of the level generator's default enemy gun.
  Ref<GameObject> overrideWeapon;
  // Optional muzzle effect, one copy per gun position.
  Ref<GameObject> launchEffect;
  Ref<Ship_Behaviour> parentShip;
  // The guns and muzzle effects made for this battery.
  std::vector<Ref<ParticleSystem>> gunList;
  // Start delay step between successive guns (seconds).
  float delay = 0.05f;

  // Arms the battery for its carrier: makes the guns on first use (or when one was lost),
  // else gives the existing guns their owner, damage and delays. `_mirrored` is not used.
  void InitWeaponSystem(Ship_Behaviour* _parentSP, int _damage, int _mirrored);
  // Plays every gun and muzzle effect; the guns fire along their own heading.
  void Launch(Ship_Behaviour* launcher, Ship_Behaviour* targetShip, Transform* launchTransform) override;

private:
  void BuildGuns(int damage);
};
