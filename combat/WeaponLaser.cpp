/*
 * Mounts a beam in Setup, then aims, starts and stops it. Fire finds the beam as the turret's
 * child 0, while StopFire uses the reference kept by Setup, so the child order matters.
 */
#include "combat/WeaponLaser.h"

#include "combat/BulletLaser.h"
#include "combat/TurretProjectile.h"
#include "combat/TurretScript.h"

void WeaponLaser::Setup() { newBullet = TurretProjectile::Mount(bulletUsed.get(), *gameObject()); }

void WeaponLaser::Fire(TurretScript* turret, Ship_Behaviour* enemyTarget) {
  if (!turret || turret->gameObject()->childCount() == 0) return;
  BulletLaser* laser = turret->gameObject()->GetChild(0)->GetComponent<BulletLaser>();
  if (!laser) return;
  laser->FollowTarget(enemyTarget);
  laser->Fire();
}

void WeaponLaser::StopFire(bool endPhase) {
  BulletLaser* laser = newBullet ? newBullet->GetComponent<BulletLaser>() : nullptr;
  if (!laser) return;
  laser->StopFire();
  // A stop in mid-phase leaves both values untouched.
  if (endPhase) {
    laser->multiplier = 1;
    laser->iteration = 0;
  }
}

void WeaponLaser::ResetStatics() {
  itemCount = 0;
  laserListArray = {};
}
