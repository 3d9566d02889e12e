/*
 * Launches rockets from a loop that looks at the turret's lock each frame. The reshoot counter
 * sets the pace, not the loop's own wait. StopFire cancels every task of this weapon, so no handle
 * is needed.
 */
#include "combat/WeaponRocket.h"

#include "combat/BulletRocket.h"
#include "combat/Ship_Behaviour.h"
#include "combat/TurretProjectile.h"
#include "combat/TurretScript.h"
#include "core/AudioManager.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

void WeaponRocket::Setup() {
  missileCount += 1;
  if (missileCount > 1) disableSound = true;
}

void WeaponRocket::Fire(TurretScript* turret, Ship_Behaviour* enemyTarget) {
  if (!turret) return;
  StartTask(RocketLaunch(enemyTarget, turret->turretNumber, turret));
}

void WeaponRocket::StopFire(bool) { StopAllTasks(); }

Task WeaponRocket::RocketLaunch(Ref<Ship_Behaviour> enemyTarget, int index, Ref<TurretScript> turret) {
  // Turret 4 starts 0.025 x 4 = 0.1 s late; turret 5, at 0.125 s, still starts within one reshoot
  // time.
  co_await WaitSeconds(kStaggerSeconds * static_cast<float>(index));
  for (;;) {
    // Read again on each pass, since the turret may go between frames; the loop then ends.
    TurretScript* mount = turret.get();
    if (!mount) co_return;
    Ship_Behaviour* target = enemyTarget.get();
    // A target that has died or been parked gets no more rockets.
    if (mount->turretCanShoot && !TurretProjectile::TargetGone(target)) {
      GameObject* rocket = TurretProjectile::SpawnShot(bulletUsed.get(), transform().position(), Quaternion::identity());
      if (BulletRocket* flight = rocket ? rocket->GetComponent<BulletRocket>() : nullptr) {
        currentLauncherCount += 1;
        flight->RocketStartMethod(&transform(), target);
      }
      if (!disableSound) AudioManager::Play("RocketShot");
      mount->StartReshootCounter(kReshootSeconds);
    }
    co_await NextFrame();
  }
}
