// The gamma Beam: a ray each time its turret's reshoot lock opens (every 0.55 s), turrets
// staggered by their number; every Beam plays its shot.
#pragma once
#include "combat/WeaponGlobal.h"
#include "platform/Task.h"

class WeaponBeam : public WeaponGlobal {
  GAME_COMPONENT(WeaponBeam)
public:
  static constexpr float kReshootSeconds = 0.55f;

  Ref<GameObject> bulletChild;
  // Beam weapons set up since the program started.
  static inline int gammaCount = 0;

  void Setup() override { gammaCount += 1; }
  void Fire(TurretScript* turret, Ship_Behaviour* enemyTarget) override;
  // Ends the shots; rays already shot still strike.
  void StopFire(bool) override { StopAllTasks(); }

  Task BeamShoot(Ref<TurretScript> turret, Ref<Ship_Behaviour> enemyTarget, int index);
};
