// The Fuser: a timed loop of plasma balls from its turret, turrets staggered by their number;
// only the first Fuser set up in a run plays the shot sound.
#pragma once
#include "combat/WeaponGlobal.h"
#include "platform/Color.h"
#include "platform/Task.h"

class WeaponFuser : public WeaponGlobal {
  GAME_COMPONENT(WeaponFuser)
public:
  Color newColor;
  TaskHandle fuserRoutine;
  // Fuser weapons set up since the last reset of the weapons' counters.
  static inline int plasmaCount = 0;
  bool disableSound = false;

  void Setup() override;
  // Starts the firing loop at `enemyTarget`.
  void Fire(TurretScript* turret, Ship_Behaviour* enemyTarget) override;
  // Ends the loop; balls in flight fly on.
  void StopFire(bool endPhase) override;

  // Waits plasmaRATE / 6 x index, then a ball every plasmaRATE s while the target lasts.
  Task Fuser(Ref<Ship_Behaviour> enemyTarget, int index);
};
