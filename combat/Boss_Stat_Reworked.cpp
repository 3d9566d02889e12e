/*
 * Runs a boss whose life is worked out from how many of its parts are gone. InitParts attaches the
 * parts and deals the drones; after that, hits on the body arrive through TakeDamage and lost
 * parts through TakePartDamage, and both lead to BossOnDeath once no life is left. The level
 * reaches the boss through currentBoss, which is set on enabling and at start. The bossDestroyed
 * flag makes death happen once and turns down later escape or final beam requests.
 */
#include "combat/Boss_Stat_Reworked.h"

#include "combat/BossPart_Stat.h"
#include "combat/BossRunCalls.h"
#include "combat/DamageRules.h"
#include "core/AudioManager.h"
#include "core/StorageManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/Quaternion.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "run/ActionTracker.h"
#include "run/HealthBarScript.h"
#include "run/WorldGenManager.h"

GAME_OPERATION(Boss_Stat_Reworked, InitParts);
GAME_OPERATION(Boss_Stat_Reworked, DisableBossPartsEnAnim);
GAME_OPERATION(Boss_Stat_Reworked, CallBossExplosionEndAnimation);
GAME_OPERATION(Boss_Stat_Reworked, BurningShip);
GAME_OPERATION(Boss_Stat_Reworked, BurningShipNoShake);
GAME_OPERATION(Boss_Stat_Reworked, CallBoosterEndGameBoss3);
GAME_OPERATION(Boss_Stat_Reworked, LoopCount);
GAME_OPERATION(Boss_Stat_Reworked, CallBossEscape);
GAME_OPERATION(Boss_Stat_Reworked, CallFinalBeam);

void Boss_Stat_Reworked::Start() {
  InitBossStats();
  if (WorldGenManager* level = WorldGenManager::instance.get()) level->currentBoss = this;
}

void Boss_Stat_Reworked::OnEnable() {
  // A pooled boss fights anew.
  bossDestroyed = false;
  LoopTimes = 0;
  // Both totals feed the life formula in TakePartDamage, so values left from an earlier fight
  // would make the first lost part cost too much.
  destroyedParts_ = 0;
  directDamage_ = 0;
  if (WorldGenManager* level = WorldGenManager::instance.get()) level->currentBoss = this;
}

void Boss_Stat_Reworked::OnDisable() {
  Ship_Behaviour::OnDisable();
  WorldGenManager* level = WorldGenManager::instance.get();
  // A boss that registered later is left in place.
  if (level && level->currentBoss.get() == this) level->currentBoss = nullptr;
}

void Boss_Stat_Reworked::SetAnimTrigger(const char* trigger) {
  if (Animator* a = gameObject()->GetComponent<Animator>()) a->SetTrigger(trigger);
}

void Boss_Stat_Reworked::InitBossStats() {
  // The number lets the animator choose between the boss's movement patterns.
  if (Animator* a = gameObject()->GetComponent<Animator>()) a->SetInteger("Animation", animationNumber);
}

void Boss_Stat_Reworked::InitParts() {
  InitBossParts(this);
  // Dealing comes after the parts are set up, because DealDrones judges them by their life.
  ReattribuateDroneTarget();
}

void Boss_Stat_Reworked::InitBossParts(Boss_Stat_Reworked* thisBossStat) {
  for (const Ref<BossPart_Stat>& ref : bossParts) {
    BossPart_Stat* part = ref.get();
    if (!part) continue;
    part->InitBossPart(thisBossStat);
    // CallFinalBeam depends on this reference. If several parts have this action, the last in the
    // list is kept.
    if (part->actionType == "FinalBeam") bossPartFinalBeam = part;
  }
}

int Boss_Stat_Reworked::PartCount() const {
  return numberOfPartsToDestroyBoss > 0 ? numberOfPartsToDestroyBoss : 1;
}

void Boss_Stat_Reworked::TakeDamage(float damage, Vector3, bool, float droneAttacking) {
  const float d = DamageRules::Boss(damage, droneAttacking, maxLifePoints, DamageFactors::Current());
  totalDamageCalculation = d;
  // Direct damage is summed as well as subtracted, because TakePartDamage recomputes the life from
  // scratch and would otherwise give these hits back.
  directDamage_ += d * gammaMultiplier;
  lifePoints -= d * gammaMultiplier;
  HealthBarScript::HealthBarDisplay(this);
  if (lifePoints <= 0) BossOnDeath();
}

void Boss_Stat_Reworked::TakePartDamage() {
  ReattribuateDroneTarget();
  ++destroyedParts_;
  const int n = PartCount();
  // Reaching the required count kills the boss outright, even if other parts are still standing.
  if (destroyedParts_ >= n) {
    lifePoints = 0;
  } else {
    // With a maximum of 1000, 4 parts to destroy and 100 of direct damage, the first loss leaves
    // 1000 x 0.75 - 100 = 650 and the second 1000 x 0.5 - 100 = 400. Enough direct damage can
    // therefore bring death before the fourth part falls.
    const float share = 1.0f - static_cast<float>(destroyedParts_) / static_cast<float>(n);
    lifePoints = maxLifePoints * share - directDamage_;
  }
  if (lifePoints <= 0) BossOnDeath();
}

void Boss_Stat_Reworked::ReattribuateDroneTarget() {
  std::vector<BossPart_Stat*> parts;
  // Null entries are passed on as they are, since DealDrones skips them.
  for (const Ref<BossPart_Stat>& p : bossParts) parts.push_back(p.get());
  BossRunCalls::DealDrones(parts);
}

void Boss_Stat_Reworked::BossOnDeath() {
  // Every hit at 0 life or below calls this again, and only the first call may count the kill.
  if (bossDestroyed) return;
  if (HealthBarScript* bar = healthBarInstance.get()) bar->DetachHealthBar();
  // Set before the parts are destroyed below, so a call that comes back here meanwhile stops at
  // the check above.
  bossDestroyed = true;
  BossRunCalls::SetBossKilled();
  if (ActionTracker* tally = ActionTracker::instance.get()) {
    ++tally->killedBoss;
    tally->shouldLaunchCheck = true;
    ActionTracker::IncreasKilledMarked();  // killedMarkedTotal + 1
  }
  for (const Ref<BossPart_Stat>& p : bossParts)
    if (BossPart_Stat* part = p.get()) part->DestroyProcess();
  SetAnimTrigger("DestroyBoss");
}

void Boss_Stat_Reworked::CreateFlamePart(Vector3 position) {
  if (!burningPartPS || !FlamesParent) {
    Log::Warn(kNoFlameMessage);
    return;
  }
  StorageManager::NewInstantiate(burningPartPS->gameObject(), position, Quaternion::identity(), FlamesParent.get());
}

void Boss_Stat_Reworked::DisableBossPartsEnAnim() {
  for (const Ref<BossPart_Stat>& p : bossParts)
    if (BossPart_Stat* part = p.get()) part->DisableBossPartEndAnim();
}

void Boss_Stat_Reworked::CallBossExplosionEndAnimation() {
  BossRunCalls::CameraTrigger("BeamShake");
  if (ParticleSystem* ps = bossExplosionPS.get()) {
    // The copy is placed under TMPObjects rather than under the boss, so it does not depend on the
    // boss's object staying enabled.
    GameObject* made = Instantiate(ps->gameObject(), transform().position(), Quaternion::identity(),
                                   WorldGenManager::TMPObjects());
    if (auto* played = made ? made->GetComponent<ParticleSystem>() : nullptr) played->Play();
  }
  AudioManager::Play("BurstExplosion");
  // The run ends in victory even when no explosion effect is assigned.
  BossRunCalls::EndGame(false, true, false);
}

void Boss_Stat_Reworked::BurningShip() {
  AudioManager::Play("BurningBoss");
  BossRunCalls::CameraTrigger("BeamShake");
  if (bossBurningPS) bossBurningPS->Play();
}

void Boss_Stat_Reworked::BurningShipNoShake() {
  AudioManager::Play("BurstExplosion");
  if (bossBurningPS) bossBurningPS->Play();
}

void Boss_Stat_Reworked::CallBoosterEndGameBoss3() { BossRunCalls::SpecialBoosterEndGame(); }

void Boss_Stat_Reworked::LoopCount() {
  // The value before the increment is compared: the calls see 0, 1, 2, so the third one triggers
  // the escape. Later calls see 3 and more, so the trigger is not repeated until OnEnable resets
  // the count.
  const int before = LoopTimes++;
  // A boss that died meanwhile plays its destruction, not its escape.
  if (before == kLoopsBeforeEscape && !bossDestroyed) SetAnimTrigger("EscapeBoss");
}

void Boss_Stat_Reworked::CallBossEscape() {
  // Death wins over a "LeaveBoss" request, so the destruction animation is not cut short by the
  // escape.
  if (bossDestroyed) return;
  SetAnimTrigger("EscapeBoss");
}

void Boss_Stat_Reworked::CallFinalBeam() {
  if (bossDestroyed) return;
  BossPart_Stat* beam = bossPartFinalBeam.get();
  if (!beam) {
    Log::Warn("Boss_Stat_Reworked: '", gameObject()->name(), "' has no FinalBeam part; the final beam is skipped");
    return;
  }
  if (beam->partIsAlreadyDead) {
    // Its emitter is gone: the boss cannot fire and leaves instead.
    Log::Info("Boss_Stat_Reworked: the FinalBeam part is destroyed; the boss escapes instead");
    // Falling back to the escape still gives the boss a way out of the fight when its beam part
    // has been lost.
    CallBossEscape();
    return;
  }
  beam->CallFinalBeam();
}
