// The mission boss: a large ship moved by its own animation whose destroyable parts each hold
// a share of its life; it dies when enough parts are gone, escapes, or fires its final beam.
#pragma once
#include <vector>

#include "combat/Ship_Behaviour.h"

class BossPart_Stat;
class ParticleSystem;

class Boss_Stat_Reworked : public Ship_Behaviour {
  GAME_COMPONENT(Boss_Stat_Reworked)
public:
  // The waiting loop after which the boss leaves on its own (the third).
  static constexpr int kLoopsBeforeEscape = 2;
  static constexpr const char kNoFlameMessage[] =
      "Pas de ''BurningPartPS' ou de 'FlamesParent' renseigné dans le Boss_Stat. Aucune instantiation de flamme "
      "possible.";

  float totalDamageCalculation = 0;
  Ref<ParticleSystem> bossExplosionPS;
  Ref<ParticleSystem> bossBurningPS;
  Ref<ParticleSystem> burningPartPS;
  Ref<GameObject> FlamesParent;
  int numberOfPartsToDestroyBoss = 1;
  std::vector<Ref<BossPart_Stat>> bossParts;
  Ref<BossPart_Stat> bossPartFinalBeam;
  // How far ahead of the camera the level generator places the boss.
  float spawnDistance = 12;
  int animationNumber = 0;
  int LoopTimes = 0;
  bool bossDestroyed = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void InitBossStats();
  void InitParts();
  void InitBossParts(Boss_Stat_Reworked* thisBossStat);
  // Turret hits scaled by the talents; drone hits capped at 0.5 % of the maximum life.
  void TakeDamage(float damage, Vector3 killerTransform, bool bypassDefenses, float droneAttacking) override;
  // A part is gone: the boss keeps max x (1 - destroyed / numberOfPartsToDestroyBoss) less the
  // direct hits it took, and the drones are dealt again over the parts alive.
  void TakePartDamage();
  void ReattribuateDroneTarget();
  void BossOnDeath();
  void CreateFlamePart(Vector3 position);
  void DisableBossPartsEnAnim();
  void CallBossExplosionEndAnimation();
  void BurningShip();
  void BurningShipNoShake();
  void CallBoosterEndGameBoss3();
  void LoopCount();
  void CallBossEscape();
  void CallFinalBeam();

  // Parts destroyed so far, and the count parts are divided by (at least 1).
  int destroyedParts() const { return destroyedParts_; }
  int PartCount() const;

private:
  void SetAnimTrigger(const char* trigger);
  int destroyedParts_ = 0;
  // Damage taken on the body itself, kept apart so that the parts' losses are computed from
  // their count.
  float directDamage_ = 0;
};
