// The Laser: a looping particle beam built once per turret, whose damage rises after a long
// run of touches on the same ship.
#pragma once
#include <array>

#include "combat/WeaponGlobal.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class WeaponLaser : public WeaponGlobal {
  GAME_COMPONENT(WeaponLaser)
public:
  // The beam, a pooled copy of bulletUsed: the turret's child 0.
  Ref<GameObject> newBullet;
  static inline int itemCount = 0;
  static inline std::array<Ref<GameObject>, 30> laserListArray{};

  void Setup() override;
  // The beam on the turret's child 0 follows `enemyTarget` and fires.
  void Fire(TurretScript* turret, Ship_Behaviour* enemyTarget) override;
  // The beam stops; at the end of the shoot phase its touch count starts again.
  void StopFire(bool endPhase) override;

  // Back to the state of a new run.
  static void ResetStatics();
};
