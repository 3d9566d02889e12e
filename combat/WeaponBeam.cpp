/*
 * Runs one endless task per Fire call that shoots a ray whenever the turret's lock is open and the
 * target is still there.
 */
#include "combat/WeaponBeam.h"

#include "combat/BulletBeam.h"
#include "combat/Ship_Behaviour.h"
#include "combat/TurretProjectile.h"
#include "combat/TurretScript.h"
#include "core/AudioManager.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

void WeaponBeam::Fire(TurretScript* turret, Ship_Behaviour* enemyTarget) {
  if (!turret) return;
  StartTask(BeamShoot(turret, enemyTarget, turret->turretNumber));
}

Task WeaponBeam::BeamShoot(Ref<TurretScript> turret, Ref<Ship_Behaviour> enemyTarget, int index) {
  // Spreads the turrets over one reshoot period: turret 3 starts after 3 * 0.55 / 6 = 0.275 s.
  co_await WaitSeconds(static_cast<float>(index) * kReshootSeconds / 6.0f);
  for (;;) {
    // Read again each frame, since the turret or target may vanish between frames; a lost turret
    // ends the task.
    TurretScript* mount = turret.get();
    if (!mount) co_return;
    Ship_Behaviour* target = enemyTarget.get();
    // A target that has died or been parked gets no more rays.
    if (mount->turretCanShoot && !TurretProjectile::TargetGone(target)) {
      AudioManager::Play("GammaShot");
      GameObject* ray = TurretProjectile::SpawnShot(bulletUsed.get(), transform().position(), transform().rotation());
      if (BulletBeam* beam = ray ? ray->GetComponent<BulletBeam>() : nullptr) beam->ShootBeam(&transform(), target);
      // Closes the lock even when no ray could be spawned, so a missing template does not replay
      // the sound every frame.
      mount->StartReshootCounter(kReshootSeconds);
    }
    co_await NextFrame();
  }
}
