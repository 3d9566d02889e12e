// The tether: a particle beam drawn from a launcher to its target that follows both ships
// every frame for 2.1 s, then returns to the pool. It deals no damage and heals nothing.
#pragma once
#include "combat/OtherShip_Weapon_Global.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class ParticleSystem;

class Recover_OtherWeapon : public OtherShip_Weapon_Global {
  GAME_COMPONENT(Recover_OtherWeapon)
public:
  // How long a tether lasts (seconds).
  static constexpr float kLifetime = 2.1f;

  Ref<ParticleSystem> thisPS;

  void Awake() override;
  // Starts the tether between `launcher` and `targetShip`; the launch point is not used.
  void Launch(Ship_Behaviour* launcher, Ship_Behaviour* targetShip, Transform* launchTransform) override;
  bool ReturnsToPoolAfterShot() const override { return true; }

private:
  Task Tether(Ref<Ship_Behaviour> launcher, Ref<Ship_Behaviour> target);
};
