// Base of the turret weapons: attached to a turret at run time, it picks its projectile
// template when it starts and then sets itself up, fires at a target and stops on order.
#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class TurretScript;
class Ship_Behaviour;

class WeaponGlobal : public Component {
public:
  bool isAlpha = false;
  Ref<GameObject> normalBulletModel;
  Ref<GameObject> alphaBulletModel;
  // The template the weapon fires: the alpha one when isAlpha, else the normal one.
  Ref<GameObject> bulletUsed;

  // Once, before the weapon's first frame: picks bulletUsed, then Setup.
  void Start() override;

  // Builds the weapon's projectile objects or state.
  virtual void Setup() = 0;
  // Starts firing at `enemyTarget` from `turret`.
  virtual void Fire(TurretScript* turret, Ship_Behaviour* enemyTarget) = 0;
  // Stops firing; `endPhase` is true when the whole shoot phase ends.
  virtual void StopFire(bool endPhase) = 0;

  void SetBulletModels(GameObject* normalBullet, GameObject* alphaBullet);
};
