#include "combat/BossPart_Stat.h"

#include "combat/Boss_Stat_Reworked.h"

void BossPart_Stat::TakeDamage(float damage, Vector3 killerTransform, bool bypassDefenses, float droneAttacking) {
  if (Boss_Stat_Reworked* b = boss.get()) b->TakeDamage(damage, killerTransform, bypassDefenses, droneAttacking);
}
