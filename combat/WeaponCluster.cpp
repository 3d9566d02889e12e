/*
 * Launches cluster shells at a target on a fixed rhythm and splits a shell into a fan of
 * fragments. Setup has to run before Fire, because it copies the template that shells and
 * fragments are both spawned from. Fire starts the launching task and StopFire ends it;
 * ClusterDivision works separately from a given shell. ClusterSetup receives false for a launched
 * shell and true for a fragment.
 */
#include "combat/WeaponCluster.h"

#include "combat/BulletCluster.h"
#include "combat/Ship_Behaviour.h"
#include "combat/TurretProjectile.h"
#include "combat/TurretScript.h"
#include "core/AudioManager.h"
#include "core/StorageManager.h"
#include "core/TreeConverter.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"

void WeaponCluster::Setup() {
  currentBulletUsed = bulletUsed;
  clusterCount += 1;
  // Once the count passes 1, the weapon being set up launches silently, which keeps several
  // launchers from stacking the same sound.
  if (clusterCount > 1) disableSound = true;
}

void WeaponCluster::Fire(TurretScript* turret, Ship_Behaviour* enemyTarget) {
  Log::Info("FireFuego");
  if (!turret) return;
  clusterRoutine = StartTask(ClusterLaunch(enemyTarget, turret->turretNumber));
}

void WeaponCluster::StopFire(bool) { StopAllTasks(); }

Task WeaponCluster::ClusterLaunch(Ref<Ship_Behaviour> enemyTarget, int index) {
  Log::Info("FireFuego_2");
  // Each turret number adds a sixth of the shell period, so turret 3 starts half a period after
  // turret 0.
  co_await WaitSeconds(static_cast<float>(index) * kShellSeconds / 6.0f);
  for (;;) {
    // A target that has died or been parked gets no more shells.
    if (Ship_Behaviour* target = enemyTarget.get(); !TurretProjectile::TargetGone(target)) {
      if (!disableSound) AudioManager::Play("ClusterShot");
      GameObject* shell = TurretProjectile::SpawnShot(currentBulletUsed.get(), transform().position(), Quaternion::identity());
      if (BulletCluster* cluster = shell ? shell->GetComponent<BulletCluster>() : nullptr) {
        const Vector3 d = target->transform().position() - transform().position();
        cluster->ClusterSetup(false, Vector2(d.x, d.y));
      }
    }
    // The wait also runs when the target is gone, so the loop keeps its rhythm and never spins
    // without yielding.
    co_await WaitSeconds(kShellSeconds);
  }
}

int WeaponCluster::FanAngle(int i, int n) {
  // A single fragment gets step 0, which avoids dividing by zero and sends it at kFanStart. With
  // three, the step is half the span; integer division drops any remainder.
  const int step = n > 1 ? kFanSpan / (n - 1) : 0;
  return kFanStart - i * step;
}

void WeaponCluster::ClusterDivision(BulletCluster* previousBullet) {
  if (!previousBullet) return;
  TreeConverter* talents = TreeConverter::instance.get();
  // Without talents the count is 0: no fragments appear, but the effect still plays and the shell
  // is still parked.
  const int n = talents ? talents->clusterDIVISION : 0;
  Transform& shell = previousBullet->transform();
  const Vector3 up = shell.up();
  for (int i = 0; i < n; ++i) {
    // Turns the shell's flattened up axis about z by the fragment's fan angle.
    const Vector3 direction = Quaternion::Euler(0, 0, static_cast<float>(FanAngle(i, n))) * Vector3(up.x, up.y, 0);
    GameObject* fragment = TurretProjectile::SpawnShot(currentBulletUsed.get(), shell.position(), Quaternion::identity());
    if (BulletCluster* piece = fragment ? fragment->GetComponent<BulletCluster>() : nullptr)
      piece->ClusterSetup(true, Vector2(direction.x, direction.y));
  }
  const Vector3 at = shell.position();
  TurretProjectile::PlayEffect(previousBullet->particleDivisionPS.get(), Vector2(at.x, at.y), shell.rotation());
  // Parked last, because the fragments and the effect above read the shell's position and
  // rotation.
  StorageManager::NewDestroy(previousBullet->gameObject(), 0);
}
