// The mission boss. For now a stand-in: it registers itself with the level generator, takes
// its life from the level's scaling and is beaten by the damage dealt to its parts, so that a
// boss mission can end; its phases, escape and final beam come with the bosses' issue.
#pragma once
#include <vector>

#include "combat/Ship_Behaviour.h"

class BossPart_Stat;

class Boss_Stat_Reworked : public Ship_Behaviour {
  GAME_COMPONENT(Boss_Stat_Reworked)
public:
  // How far ahead of the camera the boss is spawned.
  float spawnDistance = 12;
  std::vector<Ref<BossPart_Stat>> bossParts;

  void OnEnable() override;
  void OnDisable() override;
  // Hits on the boss itself or on a part: at 0 life the boss is beaten.
  void TakeDamage(float damage, Vector3 killerTransform, bool bypassDefenses, float droneAttacking) override;
  // The escape and the final beam (diagnostics until the bosses exist).
  void CallBossEscape();
  void CallFinalBeam();
  bool beaten() const { return beaten_; }

private:
  void Beaten();
  bool beaten_ = false;
};
