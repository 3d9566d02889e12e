/*
 * Picks the projectile template, then runs the subclass's Setup; isAlpha and both models must be
 * set before Start.
 */
#include "combat/WeaponGlobal.h"

void WeaponGlobal::Start() {
  bulletUsed = isAlpha ? alphaBulletModel : normalBulletModel;
  Setup();
}

void WeaponGlobal::SetBulletModels(GameObject* normalBullet, GameObject* alphaBullet) {
  normalBulletModel = normalBullet;
  alphaBulletModel = alphaBullet;
}
