#include "combat/Enemy_Stat.h"

#include "combat/DamageRules.h"
#include "core/StorageManager.h"
#include "platform/GameObject.h"
#include "run/ArcadeGameManager.h"
#include "run/HealthBarScript.h"

void Enemy_Stat::InitEnemyStat(float _maxLifePoint, int _damage, int _resQty) {
  maxLifePoints = lifePoints = _maxLifePoint;
  damage = _damage;
  ressourceAQty = _resQty;
}

void Enemy_Stat::TakeDamage(float amount, Vector3, bool, float droneAttacking) {
  if (isExploding) return;
  if (EnemyType == EnemyTypeList::EliteShield && elite5IsKillable > 0) return;

  if (amount < 0) {
    if (lifePoints < maxLifePoints) {
      lifePoints -= amount;
      HealthBarScript::HealthBarDisplay(this);
    }
    return;
  }

  const float d = DamageRules::Enemy(amount, droneAttacking, DamageFactors::Current());
  totalDamageCalculation = d;
  lifePoints -= d * gammaMultiplier;
  HealthBarScript::HealthBarDisplay(this);
  if (!isFlickering) StartTask(kFlickerTask, FlickerStrike());
  // A ship linked by the linker weapon shares the hit with its link set (the linker's part).

  if (lifePoints <= 0) {
    if (ArcadeGameManager::instance)
      OnDestruction();
    else
      IdleDeath();
  }
}

void Enemy_Stat::OnEnable() {
  isExploding = false;
  isLinkedToAnotherEnemy = false;
}

void Enemy_Stat::OnDisable() {
  Ship_Behaviour::OnDisable();
  lifePoints = maxLifePoints;
}

void Enemy_Stat::OnDestruction() {
  isExploding = true;
  ReturnToPool();
}

void Enemy_Stat::IdleDeath() { ReturnToPool(); }

void Enemy_Stat::ReturnToPool() {
  GameObject* carrier = shipParent ? shipParent.get() : gameObject();
  StorageManager::NewDestroy(carrier, 0);
}
