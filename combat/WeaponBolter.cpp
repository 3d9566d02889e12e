/*
 * Mounts one cannon on the turret at setup and switches it on and off; without a mounted cannon,
 * both orders do nothing.
 */
#include "combat/WeaponBolter.h"

#include "combat/BulletBolter.h"
#include "combat/TurretProjectile.h"

void WeaponBolter::Setup() { currentBullet = TurretProjectile::Mount(bulletUsed.get(), *gameObject()); }

void WeaponBolter::Fire(TurretScript*, Ship_Behaviour*) {
  if (BulletBolter* cannon = currentBullet ? currentBullet->GetComponent<BulletBolter>() : nullptr) cannon->FireBolter();
}

void WeaponBolter::StopFire(bool) {
  if (BulletBolter* cannon = currentBullet ? currentBullet->GetComponent<BulletBolter>() : nullptr) cannon->StopBolter();
}
