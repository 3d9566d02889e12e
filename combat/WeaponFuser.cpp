/*
 * Fires plasma balls from a coroutine that Fire starts and StopFire cancels. Setup prepares the
 * ball template and uses the shared count to decide whether this weapon is silent. The rate is
 * read again at each wait, so a changed talent applies from the next one.
 */
#include "combat/WeaponFuser.h"

#include "combat/BulletFuser.h"
#include "combat/Ship_Behaviour.h"
#include "combat/TurretProjectile.h"
#include "combat/TurretScript.h"
#include "core/AudioManager.h"
#include "core/TreeConverter.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace {
float PlasmaRate() {
  TreeConverter* talents = TreeConverter::instance.get();
  return talents ? talents->plasmaRATE : 0.0f;
}
}  // namespace

void WeaponFuser::Setup() {
  // This prepares the template itself, not a spawned ball.
  if (GameObject* ball = bulletUsed.get())
    if (auto* fuser = ball->GetComponent<BulletFuser>()) fuser->FuserSetup(&transform());
  plasmaCount += 1;
  if (plasmaCount > 1) disableSound = true;
}

void WeaponFuser::Fire(TurretScript* turret, Ship_Behaviour* enemyTarget) {
  if (!turret) return;
  // The handle holds only the latest loop, so StopFire must come before a second Fire.
  fuserRoutine = StartTask(Fuser(enemyTarget, turret->turretNumber));
}

void WeaponFuser::StopFire(bool) {
  if (fuserRoutine) StopTask(fuserRoutine);
  fuserRoutine = {};
}

Task WeaponFuser::Fuser(Ref<Ship_Behaviour> enemyTarget, int index) {
  // With a rate of 1.2 s, turret 3 starts 1.2 / 6 x 3 = 0.6 s late.
  co_await WaitSeconds(PlasmaRate() / 6.0f * static_cast<float>(index));
  for (;;) {
    // A target that has died or been parked gets no more balls.
    if (Ship_Behaviour* target = enemyTarget.get(); !TurretProjectile::TargetGone(target)) {
      Vector3 at = transform().position();
      at.z = 0;
      GameObject* ball = TurretProjectile::SpawnShot(bulletUsed.get(), at, transform().rotation());
      if (BulletFuser* plasma = ball ? ball->GetComponent<BulletFuser>() : nullptr)
        plasma->Launch(&target->transform(), &transform());
      if (!disableSound) AudioManager::Play("PlasmaShot");
    }
    // Outside the target check, so the loop also yields when there is no target.
    co_await WaitSeconds(PlasmaRate());
  }
}
