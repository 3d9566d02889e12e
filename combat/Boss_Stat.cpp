/*
 * Runs a boss fight as a series of phases, each holding its own list of parts. InitBossStats
 * closes the body to hits and links the parts to this boss; the BossPhase operations then give a
 * group its life, activate it and deal the drones over it. Lost parts come back through
 * OnDisablePartCheck, which counts the phase down and picks the next step by boss type.
 * BossLastPhase opens the body, after which TakeDamage can bring the defeat. The defeated_ flag,
 * shared by these paths, keeps the tally to one kill and blocks a later escape or final beam.
 */
#include "combat/Boss_Stat.h"

#include "combat/BossPart_Stat.h"
#include "combat/BossRunCalls.h"
#include "combat/DamageRules.h"
#include "combat/MouseColliderEnemyScript.h"
#include "core/AudioManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "run/ActionTracker.h"
#include "run/HealthBarScript.h"
#include "run/WorldGenManager.h"

GAME_OPERATION(Boss_Stat, EnableShield);
GAME_OPERATION(Boss_Stat, EnableShield02);
GAME_OPERATION(Boss_Stat, EnableShield03);
GAME_OPERATION(Boss_Stat, BossLastPhase);
GAME_OPERATION(Boss_Stat, BossPhase1);
GAME_OPERATION(Boss_Stat, BossPhase2);
GAME_OPERATION(Boss_Stat, BossPhase3);
GAME_OPERATION(Boss_Stat, BossPhase3b);
GAME_OPERATION(Boss_Stat, OtherBossItemToActivate);
GAME_OPERATION(Boss_Stat, OnDisablePartCheck);
GAME_OPERATION(Boss_Stat, DestroyProcess);
GAME_OPERATION(Boss_Stat, BurningShip);
GAME_OPERATION(Boss_Stat, BurningShipNoShake);
GAME_OPERATION(Boss_Stat, Wrekt);
GAME_OPERATION(Boss_Stat, CallBoosterEndGame);

namespace {
void PlayEffect(ParticleSystem* ps) {
  if (ps) ps->Play();
}
void StopEffect(ParticleSystem* ps) {
  if (!ps) return;
  ps->Clear();
  ps->Stop();
}
}  // namespace

void Boss_Stat::Start() { InitBossStats(); }

void Boss_Stat::OnEnable() {
  if (WorldGenManager* level = WorldGenManager::instance.get()) level->currentBoss = this;
}

void Boss_Stat::OnDisable() {
  Ship_Behaviour::OnDisable();
  if (HealthBarScript* bar = healthBarInstance.get()) bar->DetachHealthBar();
  healthBarInstance = nullptr;
  WorldGenManager* level = WorldGenManager::instance.get();
  // Only its own registration is withdrawn: if another boss has registered since, that one stays
  // current.
  if (level && level->currentBoss.get() == this) level->currentBoss = nullptr;
}

// Keeps the order of the list and drops empty entries and objects without a BossPart_Stat, so
// callers can use the pointers unchecked.
std::vector<BossPart_Stat*> Boss_Stat::PartsOf(int phase) const {
  const std::vector<Ref<GameObject>>* list = phase == 1   ? &bossPartPhase1
                                             : phase == 2 ? &bossPartPhase2
                                             : phase == 3 ? &bossPartPhase3
                                             : phase == 0 ? &bossPartIndependant
                                                          : nullptr;
  std::vector<BossPart_Stat*> out;
  if (!list) return out;
  for (const Ref<GameObject>& o : *list)
    if (BossPart_Stat* p = o ? o->GetComponent<BossPart_Stat>() : nullptr) out.push_back(p);
  return out;
}

void Boss_Stat::SetAnimTrigger(const char* trigger) {
  if (Animator* a = gameObject()->GetComponent<Animator>()) a->SetTrigger(trigger);
}

void Boss_Stat::InitBossStats() {
  mainCollider = gameObject()->GetComponent<BoxCollider2D>();
  mouseCollider = nullptr;
  for (size_t i = 0; i < gameObject()->childCount(); ++i) {
    GameObject* child = gameObject()->GetChild(i);
    // There is no early exit, so with several matching children the last one is kept.
    if (child->GetComponent<MouseColliderEnemyScript>()) mouseCollider = child;
  }
  // The body starts closed, both its collider and its mouse target, until BossLastPhase turns the
  // two on again.
  if (mainCollider) mainCollider->SetEnabled(false);
  if (mouseCollider) mouseCollider->SetActive(false);
  lifePoints = maxLifePoints = initLifePoints;
  itemList1Count = static_cast<int>(bossPartPhase1.size());
  itemList2Count = static_cast<int>(bossPartPhase2.size());
  itemList3Count = static_cast<int>(bossPartPhase3.size());
  // Each part reports its own loss to this boss, with its phase (0: outside the phases).
  for (int phase = 0; phase <= 3; ++phase)
    for (BossPart_Stat* p : PartsOf(phase)) {
      p->phasedBoss = this;
      p->bossPhase = phase;
    }
  defeated_ = false;
  // This type starts with two shields up; the end of phase 1 lowers the first through
  // EnableShield(0).
  if (myBossType == BossType::Boss03) {
    PlayEffect(protecShieldPS.get());
    PlayEffect(protecShieldPS02.get());
  }
}

void Boss_Stat::InitBossParts(Boss_Stat*) {}

void Boss_Stat::EnableShield(int enable) {
  enable == 1 ? PlayEffect(protecShieldPS.get()) : StopEffect(protecShieldPS.get());
}
void Boss_Stat::EnableShield02(int enable) {
  enable == 1 ? PlayEffect(protecShieldPS02.get()) : StopEffect(protecShieldPS02.get());
}
void Boss_Stat::EnableShield03(int enable) {
  enable == 1 ? PlayEffect(protecShieldPS03.get()) : StopEffect(protecShieldPS03.get());
}

void Boss_Stat::BossLastPhase() {
  if (mainCollider) mainCollider->SetEnabled(true);
  if (mouseCollider) mouseCollider->SetActive(true);
}

// Must run before the drones are dealt: DealDrones passes over parts whose life is not above 0,
// and the life is set here.
void Boss_Stat::ActivatePhase(int phase) {
  for (BossPart_Stat* p : PartsOf(phase)) {
    // A part's life is its own, given when it joins the fight.
    p->lifePoints = p->maxLifePoints = p->initLifePoints;
    p->ActivateBossPart();
  }
}

void Boss_Stat::BossPhase1() {
  ActivatePhase(1);
  ReattribuateDroneTarget(1);
}

void Boss_Stat::BossPhase2() {
  ActivatePhase(2);
  ReattribuateDroneTarget(2);
}

// For Boss01 this only deals the drones, and the parts are activated by BossPhase3b. For Boss03 it
// does nothing.
void Boss_Stat::BossPhase3() {
  if (myBossType == BossType::Boss02) {
    ActivatePhase(3);
    ReattribuateDroneTarget(3);
  } else if (myBossType == BossType::Boss01) {
    ReattribuateDroneTarget(3);
  }
}

void Boss_Stat::BossPhase3b() {
  ActivatePhase(3);
  ReattribuateDroneTarget(3);
}

void Boss_Stat::OtherBossItemToActivate() { ActivatePhase(0); }

void Boss_Stat::OnDisablePartCheck(int phaseNumber) {
  int* count = phaseNumber == 1   ? &itemList1Count
               : phaseNumber == 2 ? &itemList2Count
               : phaseNumber == 3 ? &itemList3Count
                                  : nullptr;
  // Independent parts report phase 0, which has no counter, so losing one never ends a phase.
  if (!count) return;
  // A phase with 3 parts counts 2, 1, 0: the first two losses deal the drones again over the
  // survivors, and the third goes on to the end of the phase.
  --*count;
  if (*count > 0) {
    ReattribuateDroneTarget(phaseNumber);
    return;
  }
  // Reports that arrive after the count reached 0 stop here, so the steps below run once per phase
  // until InitBossStats sets the counts again.
  if (*count < 0) return;  // a phase already over
  switch (myBossType) {
    case BossType::Boss01:
      SetAnimTrigger("EndOfPhaseTrigger");
      PlayEffect(protecShieldPS.get());
      break;
    case BossType::Boss02:
      SetAnimTrigger("EndOfPhaseTrigger");
      ReplaceBossEndPhasePublic();
      break;
    case BossType::Boss03:
      // This type goes from phase 1 to phase 2 directly, without waiting for an animation trigger.
      if (phaseNumber == 1) {
        BossPhase2();
        EnableShield(0);
      } else if (phaseNumber == 2) {
        SetAnimTrigger("EndOfPhaseTrigger");
        // The independent parts are outside the phase counts, so they have to be switched off
        // explicitly when phase 2 ends.
        for (BossPart_Stat* p : PartsOf(0)) p->DisableBossPart();
      } else {
        Log::Info("C'EST FINI");
        SetAnimTrigger("EndOfBossTrigger");
        CountDefeat();
        // Called directly rather than through CallBoosterEndGame, which would refuse because
        // CountDefeat has just marked the boss defeated.
        BossRunCalls::SpecialBoosterEndGame();
      }
      return;
  }
  // Reached by Boss01 and Boss02 only, as the Boss03 case returns above after its own bookkeeping.
  if (phaseNumber == 3) {
    BossRunCalls::SetBossKilled();
    CountDefeat();
  }
}

void Boss_Stat::ReattribuateDroneTarget(int phase, bool) {
  if (phase >= 1 && phase <= 3)
    BossRunCalls::DealDrones(PartsOf(phase));
  else if (phase == kReleasePhase)
    BossRunCalls::ReleaseDrones();
}

void Boss_Stat::TakeDamage(float damage, Vector3, bool, float droneAttacking) {
  const float d = DamageRules::PhasedBoss(damage, droneAttacking, DamageFactors::Current());
  totalDamageCalculation = d;
  // The multiplier affects the life lost but not the recorded figure: with d = 10 and
  // gammaMultiplier = 1.5, the boss loses 15 while totalDamageCalculation stays 10.
  lifePoints -= d * gammaMultiplier;
  HealthBarScript::HealthBarDisplay(this);
  if (lifePoints > 0) return;
  // Phase 3 parts may still be playing their beam loading sound, so it is stopped before the
  // defeat begins.
  for (BossPart_Stat* p : PartsOf(3)) p->CallStopBeamAudio();
  DestroyProcess();
}

void Boss_Stat::DestroyProcess() {
  SetAnimTrigger("EndOfPhaseTrigger");
  ReattribuateDroneTarget(kReleasePhase);
  BossRunCalls::SetBossKilled();
  // The trigger and the drone release above may repeat with further hits, but CountDefeat guards
  // itself, so the kill is tallied once.
  CountDefeat();
}

void Boss_Stat::CountDefeat() {
  if (defeated_) return;
  // Set before the tally is touched and even when there is no tally, because the escape and final
  // beam calls rely on it too.
  defeated_ = true;
  if (ActionTracker* tally = ActionTracker::instance.get()) {
    ++tally->killedBoss;
    tally->shouldLaunchCheck = true;
  }
  // The mini-boss is the mission's marked enemy: its defeat is the marked kill its objective
  // asks for, as a part-driven boss's is.
  ActionTracker::IncreasKilledMarked();
}

void Boss_Stat::BurningShip() {
  AudioManager::Play("BurningBoss");
  BossRunCalls::CameraTrigger("BeamShake");
  PlayEffect(burningPS.get());
}

void Boss_Stat::BurningShipNoShake() {
  AudioManager::Play("BurstExplosion");
  PlayEffect(burningPS.get());
}

void Boss_Stat::Wrekt() {
  BossRunCalls::CameraTrigger("BeamShake");
  // The first child is the one hidden by the explosion, so the order of the boss's children
  // matters.
  if (gameObject()->childCount() > 0) gameObject()->GetChild(0)->SetActive(false);
  PlayEffect(explosionPS.get());
  AudioManager::Play("BurstExplosion");
  StartTask(WrektEnd());
}

// The flash starts at once; the victory end of the run follows after kWrektSeconds, leaving the
// explosion time to be seen.
Task Boss_Stat::WrektEnd() {
  if (WorldGenManager* level = WorldGenManager::instance.get()) level->CallLightFlash(50, 2);
  co_await WaitSeconds(kWrektSeconds);
  BossRunCalls::EndGame(false, true, false);
}

void Boss_Stat::CallBossEscape() {
  if (defeated_) return;
  SetAnimTrigger("EscapeBoss");
}

void Boss_Stat::CallBoosterEndGame() {
  // Checked again here because the boss can be defeated between the escape trigger and this call
  // from the escape clip.
  if (defeated_) return;
  BossRunCalls::SpecialBoosterEndGame();
}

void Boss_Stat::CallFinalBeam() {
  if (defeated_) return;
  // Independent parts are searched first, then phases 1 to 3. The first "FinalBeam" part found
  // settles the matter: if it is destroyed, no later one is tried.
  for (int phase = 0; phase <= 3; ++phase)
    for (BossPart_Stat* p : PartsOf(phase)) {
      if (p->actionType != "FinalBeam") continue;
      if (p->partIsAlreadyDead) {
        Log::Info("Boss_Stat: the FinalBeam part is destroyed; the boss escapes instead");
        CallBossEscape();
      } else {
        p->CallFinalBeam();
      }
      return;
    }
  Log::Warn("Boss_Stat: '", gameObject()->name(), "' has no FinalBeam part; the final beam is skipped");
}
