// The Gravity weapon: it deals no damage; the first one set up owns the ship's one well and
// drops it on the current target each time its turret's reshoot lock opens. The others ignore
// every order.
#pragma once
#include "combat/WeaponGlobal.h"
#include "platform/Task.h"

class WeaponGravity : public WeaponGlobal {
  GAME_COMPONENT(WeaponGravity)
public:
  // The well's pull until its owner's deactivation computes it (negative attracts).
  static constexpr float kBaseIntensity = -50.0f;

  // The well, held by its owner only.
  Ref<GameObject> newBullet;
  // Gravity weapons set up since the well's owner was last deactivated.
  static inline int amntOfWeaponGravity = 0;
  // The force given to the well's effector each time it is switched on.
  static inline float gravityIntensity = kBaseIntensity;
  // This weapon owns the well and fires it.
  bool isGravityBulletAttached = false;

  // The first one makes the well (switched off); every one is counted.
  void Setup() override;
  void Fire(TurretScript* turret, Ship_Behaviour* enemyTarget) override;
  // Ends the shots; a well that is on stays on until its own timer ends.
  void StopFire(bool) override { StopAllTasks(); }
  // The owner's going computes the pull and zeroes the count.
  void OnDisable() override;

  // The pull for a count of weapons: (count div 10 + 1) x -50.
  static float IntensityFor(int weapons) { return static_cast<float>(weapons / 10 + 1) * kBaseIntensity; }

  Task GravityFire(Ref<TurretScript> turret, Ref<Ship_Behaviour> enemyTarget);
};
