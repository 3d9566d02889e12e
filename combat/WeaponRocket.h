// The Rocket: a homing rocket each time its turret's reshoot lock opens (every 0.15 s),
// turrets staggered by their number; only the first Rocket set up in a run plays the shot sound.
#pragma once
#include "combat/WeaponGlobal.h"
#include "platform/Task.h"

class WeaponRocket : public WeaponGlobal {
  GAME_COMPONENT(WeaponRocket)
public:
  static constexpr float kReshootSeconds = 0.15f;
  static constexpr float kStaggerSeconds = 0.025f;

  TaskHandle launchRoutine;
  // Rockets launched since the program started.
  static inline int currentLauncherCount = 0;
  int indexCount = 0;
  // Rocket weapons set up since the last reset of the weapons' counters.
  static inline int missileCount = 0;
  bool disableSound = false;

  void Setup() override;
  void Fire(TurretScript* turret, Ship_Behaviour* enemyTarget) override;
  // Ends the launches; rockets in flight fly on.
  void StopFire(bool endPhase) override;

  Task RocketLaunch(Ref<Ship_Behaviour> enemyTarget, int index, Ref<TurretScript> turret);
};
