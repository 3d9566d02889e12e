// The phased boss: a scripted fight whose animation switches on groups of parts phase by phase,
// raises and drops shields, and finally opens the body itself to fire; three variants differ
// in what the end of a phase does.
#pragma once
#include <vector>

#include "combat/Ship_Behaviour.h"

class BoxCollider2D;
class BossPart_Stat;
class ParticleSystem;

class Boss_Stat : public Ship_Behaviour {
  GAME_COMPONENT(Boss_Stat)
public:
  enum class BossType { Boss01 = 0, Boss02 = 1, Boss03 = 2 };
  // Seconds between the final explosion and the end of the run.
  static constexpr float kWrektSeconds = 2;
  // The phase number that lets every attack drone go.
  static constexpr int kReleasePhase = 4;

  Ref<BoxCollider2D> mainCollider;
  Ref<GameObject> mouseCollider;
  float totalDamageCalculation = 0;
  std::vector<Ref<GameObject>> bossPartPhase1;
  std::vector<Ref<GameObject>> bossPartPhase2;
  std::vector<Ref<GameObject>> bossPartPhase3;
  std::vector<Ref<GameObject>> bossPartIndependant;
  int itemList1Count = 0;
  int itemList2Count = 0;
  int itemList3Count = 0;
  bool lastPhase = false;
  Ref<ParticleSystem> explosionPS;
  Ref<ParticleSystem> burningPS;
  Ref<ParticleSystem> protecShieldPS;
  Ref<ParticleSystem> protecShieldPS02;
  Ref<ParticleSystem> protecShieldPS03;
  Ref<ParticleSystem> burningPartPS;
  Ref<GameObject> FlamesParent;
  BossType myBossType = BossType::Boss01;

  void Start() override;
  // Registers with the level generator, so that its "LeaveBoss" and "FinalBeam" reach it.
  void OnEnable() override;
  // The base's reset; the health bar is detached and forgotten.
  void OnDisable() override;

  void InitBossStats();
  void InitBossParts(Boss_Stat* thisBossStat);
  void EnableShield(int enable);
  void EnableShield02(int enable);
  void EnableShield03(int enable);
  void BossLastPhase();
  void BossPhase1();
  void BossPhase2();
  void BossPhase3();
  void BossPhase3b();
  void OtherBossItemToActivate();
  // A part of that phase is gone: the drones are dealt again, or the phase ends.
  void OnDisablePartCheck(int phaseNumber);
  void ReattribuateDroneTarget(int phase, bool replace = false);
  // Drone hits at a quarter; at 0 life every hit repeats the defeat steps.
  void TakeDamage(float damage, Vector3 killerTransform, bool bypassDefenses, float droneAttacking) override;
  void DestroyProcess();
  void BurningShip();
  void BurningShipNoShake();
  void Wrekt();
  // "LeaveBoss": unless defeated, the animation trigger "EscapeBoss" (its escape clip calls
  // CallBoosterEndGame). "FinalBeam": unless defeated, the beam of its "FinalBeam" part.
  void CallBossEscape();
  void CallBoosterEndGame();
  void CallFinalBeam();

  // The defeat's bookkeeping has run (once).
  bool defeated() const { return defeated_; }
  // The parts of phase 1 to 3, or the independent ones for 0; empty for any other number.
  std::vector<BossPart_Stat*> PartsOf(int phase) const;

private:
  void ActivatePhase(int phase);
  // The run's tally learns of the defeat once: the boss kill and the objective check.
  void CountDefeat();
  void SetAnimTrigger(const char* trigger);
  Task WrektEnd();
  bool defeated_ = false;
};
