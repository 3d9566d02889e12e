// An enemy's charged beam: a loading effect for `timer` seconds, then a beam that stays on
// its launch point, turns toward the target and burns it for the launcher's damage every
// frame for `counter` frames, without a ray test. Fired as a pooled copy per shot.
#pragma once
#include "combat/OtherShip_Weapon_Global.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class ParticleSystem;

class EnemyBeam_OtherWeapon : public OtherShip_Weapon_Global {
  GAME_COMPONENT(EnemyBeam_OtherWeapon)
public:
  static constexpr const char kShotTask[] = "BeamShoot";

  // Loading time in seconds, and frames the beam burns (template).
  float timer = 1;
  float counter = 30;
  // Templates of the loading and beam effects, and their instances under the beam.
  Ref<GameObject> particleSystemLoading;
  Ref<GameObject> particleSystemBeam;
  Ref<ParticleSystem> PSLoading;
  Ref<ParticleSystem> PSBeam;
  // Frames left.
  float tempCounter = 0;
  // The point the beam stays on (the launch point).
  Ref<Transform> weaponPosition;

  // Frames reset; both effects taken from the pool as children.
  void OnEnable() override;
  // Stays on the launch point.
  void Update() override;
  void Launch(Ship_Behaviour* launcher, Ship_Behaviour* targetShip, Transform* launchTransform) override;
  bool ReturnsToPoolAfterShot() const override { return true; }
  // Both effects, then the beam itself, back to the pool at once.
  void SelfDestruct();

private:
  Task BeamShoot(Ref<Ship_Behaviour> launcher, Ref<Ship_Behaviour> target);
  Ref<ParticleSystem> SpawnEffect(GameObject* effectTemplate, const Quaternion& rotation);
};
