// An enemy ship, on child 0 of a pooled formation object (its carrier): its kind, its life
// set by the level's scaling, and the enemy's damage rule. Its death reports (kill report in
// a run, hub death) complete this class with the enemies.
#pragma once
#include "combat/Ship_Behaviour.h"

class Enemy_Stat : public Ship_Behaviour {
  GAME_COMPONENT(Enemy_Stat)
public:
  enum class EnemyTypeList {
    Normal = 0,
    EliteBomb = 1,
    EliteShield = 2,
    EliteChain = 3,
    EliteDamage = 4,
    EliteDrone = 5,
    EliteDrone_Add = 6,
    EliteHeal = 7,
    EliteSpecial = 8,
    EliteDPSMetter = 9,
    EnemyTuto = 10,
    EnemyTutoPattern = 11,
    EnemyTutoElite = 12,
    Radioactive = 13,
    Marked = 14,
    Turret = 15,
  };
  enum class EnemyMovementList { Hunter = 0, Hammer = 1, Wall = 2 };

  int ressourceAQty = 0;
  EnemyTypeList EnemyType = EnemyTypeList::Normal;
  EnemyMovementList EnemyMovement = EnemyMovementList::Hunter;
  // The last hit after the talent and bonus multipliers.
  float totalDamageCalculation = 0;
  // Shield generators of a shield elite still standing.
  int elite5IsKillable = 0;
  bool isLinkedToAnotherEnemy = false;
  // A healer elite's kill pays its drops only while this is set.
  bool eliteHealShouldDrop = true;

  // Life, damage and currency A drop for the current level.
  void InitEnemyStat(float _maxLifePoint, int _damage, int _resQty);

  // Ignored while exploding or behind standing shield generators. A heal lifts a damaged
  // enemy (uncapped); a hit (0 included) takes the enemy rule times the gamma multiplier,
  // flickers and, at 0 life, kills: the kill report in a run, the hub death in the hub.
  void TakeDamage(float damage, Vector3 killerTransform, bool bypassDefenses, float droneAttacking) override;

  // Back in play: not exploding, not linked.
  void OnEnable() override;
  // The base step, then back to full life for the next spawn.
  void OnDisable() override;

  // The kill report of a run; for now it marks the enemy as exploding and returns its
  // carrier to the pool.
  void OnDestruction();
  // The hub death; for now it returns the carrier to the pool.
  void IdleDeath();

  void EliteHealShouldDrop(bool shouldDrop) { eliteHealShouldDrop = shouldDrop; }
  void LinkWithPlasma(bool shouldBeLinked) { isLinkedToAnotherEnemy = shouldBeLinked; }
  bool IsEnemyLinked() const { return isLinkedToAnotherEnemy; }

private:
  void ReturnToPool();
};
