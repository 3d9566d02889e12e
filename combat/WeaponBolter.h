// The Bolter: a looping particle cannon built once per turret; firing switches its emitters'
// looping on, stopping lets the particles in flight finish.
#pragma once
#include "combat/WeaponGlobal.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class WeaponBolter : public WeaponGlobal {
  GAME_COMPONENT(WeaponBolter)
public:
  // The cannon, a pooled copy of bulletUsed parented to the turret.
  Ref<GameObject> currentBullet;

  void Setup() override;
  void Fire(TurretScript* turret, Ship_Behaviour* enemyTarget) override;
  void StopFire(bool endPhase) override;
};
