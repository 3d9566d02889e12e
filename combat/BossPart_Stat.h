// A destroyable part of the mission boss. For now a stand-in: its damage comes from the
// level's scaling and every hit on it is passed on to its boss.
#pragma once
#include "combat/Ship_Behaviour.h"

class Boss_Stat_Reworked;

class BossPart_Stat : public Ship_Behaviour {
  GAME_COMPONENT(BossPart_Stat)
public:
  Ref<Boss_Stat_Reworked> boss;

  // The part's own damage before any scaling.
  int InitDamageOnAwake() const { return initDamage; }
  void TakeDamage(float damage, Vector3 killerTransform, bool bypassDefenses, float droneAttacking) override;
};
