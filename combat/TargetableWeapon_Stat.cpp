/*
 * Refills its life each time it is enabled and loses it to hits until it is returned to the pool.
 */
#include "combat/TargetableWeapon_Stat.h"

#include "core/StorageManager.h"
#include "platform/GameObject.h"
#include "platform/Operations.h"

GAME_OPERATION(TargetableWeapon_Stat, DestroyProcess);

void TargetableWeapon_Stat::OnEnable() {
  isExploding = false;
  lifePoints = maxLifePoints = initLifePoints;
}

void TargetableWeapon_Stat::TakeDamage(float damage, Vector3, bool, float) {
  if (isExploding) return;
  lifePoints -= damage;
  if (lifePoints <= 0) {
    // Set before parking, so further hits return early and cannot park it twice.
    isExploding = true;
    DestroyProcess();
  }
}

void TargetableWeapon_Stat::DestroyProcess() { StorageManager::NewDestroy(gameObject(), 0); }
