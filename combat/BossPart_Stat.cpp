/*
 * Runs one destructible part of a boss, from its share of the boss's life to its attacks and its
 * destruction. InitBossPart sets the life and starts PartAction, a timer loop that starts
 * ActionSelect to perform the attack named by `actionType`. Hits count only while `activated` is
 * true, and when life runs out DestroyProcess tells whichever owner is set, `bossParent` or
 * `phasedBoss`. The final beam is a separate timed sequence that shares a flag with
 * DestroyProcess, so shooting the part down during the charge cancels it.
 */
#include "combat/BossPart_Stat.h"

#include "combat/BossRunCalls.h"
#include "combat/Boss_Stat.h"
#include "combat/Boss_Stat_Reworked.h"
#include "combat/CorveitShield_OtherWeapon.h"
#include "combat/DamageRules.h"
#include "combat/OtherShip_Weapon_Global.h"
#include "combat/ParticleSystem_Otherweapon.h"
#include "combat/Player_Stat.h"
#include "core/AudioManager.h"
#include "core/StorageManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "run/HealthBarScript.h"
#include "run/WorldGenManager.h"

GAME_OPERATION(BossPart_Stat, RocketLaunch);
GAME_OPERATION(BossPart_Stat, CallStopBeamAudio);
GAME_OPERATION(BossPart_Stat, DisableBossPart);

void BossPart_Stat::Awake() {
  Ship_Behaviour::Awake();
  // Only the direct parent is searched. Without a boss there, the part counts as a single one in
  // the base damage.
  GameObject* parent = gameObject()->parent();
  bossParent = parent ? parent->GetComponent<Boss_Stat_Reworked>() : nullptr;
  initDamage = InitDamageOnAwake();
  Log::Info("INITDAMAGE AWAKE BOSSPART L48");
}

void BossPart_Stat::OnDisable() {
  Ship_Behaviour::OnDisable();
  if (HealthBarScript* bar = healthBarInstance.get()) bar->DetachHealthBar();
}

// Rockets, lasers and rays share their damage among the parts, while beam and mine don't. The
// division drops the remainder: with 3 parts a laser does 80 / 3 = 26 and a ray 160 / 3 = 53. A
// count of zero or less is taken as 1, and an unknown action does 0.
int BossPart_Stat::BaseDamage(const std::string& action, int partCount) {
  const int n = partCount > 0 ? partCount : 1;
  if (action == "RocketLaunch" || action == "LaserShoot") return 80 / n;
  if (action == "BeamShoot") return 50;
  if (action == "MineLand") return 100;
  if (action == "RayShoot") return 160 / n;
  return 0;
}

int BossPart_Stat::InitDamageOnAwake() const {
  const Boss_Stat_Reworked* boss = bossParent.get();
  return BaseDamage(actionType, boss ? static_cast<int>(boss->bossParts.size()) : 1);
}

void BossPart_Stat::InitBossPart(Boss_Stat_Reworked* boss) {
  // A null `boss` keeps the one found in Awake. This has to come before InitHealth, which reads
  // `bossParent`.
  if (boss) bossParent = boss;
  maxLifePoints = lifePoints = InitHealth();
  Log::Info("INITDAMAGE BOSSPART L48");
  if (GameObject* gun = aux_Objects.empty() ? nullptr : aux_Objects[0].get())
    if (auto* battery = gun->GetComponent<ParticleSystem_Otherweapon>()) battery->InitWeaponSystem(this, damage, 2);
  ActivateBossPart();
}

// Divides the boss's full life evenly: 900 over 3 parts gives 300 each. The boss's `maxLifePoints`
// and part list must therefore be filled in before InitBossPart is called.
float BossPart_Stat::InitHealth() {
  const Boss_Stat_Reworked* boss = bossParent.get();
  if (!boss) {
    Log::Warn("BossPart_Stat: '", gameObject()->name(), "' has no boss; it keeps its own life");
    return maxLifePoints;
  }
  const size_t n = boss->bossParts.empty() ? 1 : boss->bossParts.size();
  const float share = boss->maxLifePoints / static_cast<float>(n);
  Log::Info("BossPart L.109 : ", boss->maxLifePoints);
  Log::Info("BossPart L.110 : ", share);
  return share;
}

void BossPart_Stat::ActivateBossPart() {
  // Set before the task starts, because PartAction's loop ends when it finds the flag false.
  // Stopping the old task first makes a second call restart the timer instead of running two
  // loops.
  activated = true;
  StopTask(kPartActionTask);
  StartTask(kPartActionTask, PartAction());
}

void BossPart_Stat::DisableBossPartEndAnim() {
  activated = false;
  StopTask(kPartActionTask);
}

void BossPart_Stat::DisableBossPart() {
  activated = false;
  // This ends the timer loop only; an ActionSelect that is already waiting out its delay is not
  // stopped here.
  StopTask(kPartActionTask);
}

// Each attack runs as its own task, so its delay shifts the attacks without stretching the
// interval. With a timer of 3 s and a delay of 1 s they come at about 4, 7 and 10 s.
Task BossPart_Stat::PartAction() {
  while (activated) {
    co_await WaitSeconds(timerMainAction);
    StartTask(kActionSelectTask, ActionSelect());
  }
}

Task BossPart_Stat::ActionSelect() {
  co_await WaitSeconds(internalDelay);
  if (actionType == "RocketLaunch") {
    RocketLaunch();
    AudioManager::Play("BossRocket");
  } else if (actionType == "LaserShoot") {
    LaserShoot();
    AudioManager::Play("EnemyLaser");
  } else if (actionType == "BeamShoot") {
    BeamShoot();
  } else if (actionType == "MineLand") {
    MineLand();
  } else if (actionType == "RayShoot") {
    AudioManager::Play("BossGamma");
    RayShoot();
  }
}

void BossPart_Stat::TakeDamage(float amount, Vector3, bool, float droneAttacking) {
  if (!activated) return;
  // `totalDamageCalculation` keeps the damage before `gammaMultiplier`. With 10 damage, a
  // multiplier of 1.5 and 12 life left, it holds 10 while life falls to -3 and the part is
  // destroyed.
  const float d = DamageRules::Boss(amount, droneAttacking, maxLifePoints, DamageFactors::Current());
  totalDamageCalculation = d;
  lifePoints -= d * gammaMultiplier;
  HealthBarScript::HealthBarDisplay(this);
  if (lifePoints <= 0) DestroyProcess();
}

void BossPart_Stat::DestroyProcess() {
  if (partIsAlreadyDead) return;
  // Set before the owners are called, so that a call coming back to this part stops at the check
  // above and the boss counts the part once.
  partIsAlreadyDead = true;
  // Shot down while its final beam charged: no beam, and the boss leaves instead, as it does
  // when the beam's part is already gone.
  if (finalBeamCharging_) {
    // The stopped task never reaches its own line that clears the flag, so it is cleared here.
    finalBeamCharging_ = false;
    StopTask(kFinalBeamTask);
    if (Boss_Stat_Reworked* owner = bossParent.get()) owner->CallBossEscape();
    if (Boss_Stat* phasedOwner = phasedBoss.get()) phasedOwner->CallBossEscape();
  }
  Boss_Stat_Reworked* boss = bossParent.get();
  // The two owners are independent and either may be null. A boss already destroyed is not told of
  // further lost parts.
  if (boss && !boss->bossDestroyed) boss->TakePartDamage();
  if (Boss_Stat* phased = phasedBoss.get()) phased->OnDisablePartCheck(bossPhase);
  AudioManager::Play("SmallExplosion");
  if (boss) boss->CreateFlamePart(transform().position());
  activated = false;
  // The globe is placed before the part's object leaves.
  const bool disappear = shouldDisappearOnDestroy;
  BossRunCalls::SpawnHeart(1, this);
  for (const Ref<GameObject>& obj : objToDestroy)
    if (obj) obj->SetActive(false);
  if (disappear) gameObject()->SetActive(false);
}

// --- attacks ---------------------------------------------------------------------------

OtherShip_Weapon_Global* BossPart_Stat::Weapon() const {
  GameObject* gun = aux_Objects.empty() ? nullptr : aux_Objects[0].get();
  return gun ? gun->GetComponent<OtherShip_Weapon_Global>() : nullptr;
}

// Fires a copy of the template in the first slot of `aux_Objects` at the player's ship. Null means
// nothing was fired, so a caller that uses the result must check it.
OtherShip_Weapon_Global* BossPart_Stat::FireWeapon() {
  OtherShip_Weapon_Global* weapon = Weapon();
  if (!weapon) {
    Log::Warn("BossPart_Stat: '", gameObject()->name(), "' has no weapon for its ", actionType);
    return nullptr;
  }
  // The boss moves by animation, so the copy rides on the part that fires it.
  return OtherShip_Weapon_Global::Fire(*weapon, *this, BossRunCalls::PlayerShip(), gameObject());
}

void BossPart_Stat::TakeFromPool(const Vector3& position, const Quaternion& rotation) {
  GameObject* model = aux_Objects.empty() ? nullptr : aux_Objects[0].get();
  if (!model) {
    Log::Warn("BossPart_Stat: '", gameObject()->name(), "' has no template for its ", actionType);
    return;
  }
  // Unlike FireWeapon's copies, this one is put under the shared TMPObjects, not on the part. A
  // copy without the weapon component is made but not launched.
  GameObject* made = StorageManager::NewInstantiate(model, position, rotation, WorldGenManager::TMPObjects());
  if (auto* missile = made ? made->GetComponent<OtherShip_Weapon_Global>() : nullptr)
    missile->Launch(this, BossRunCalls::PlayerShip(), nullptr);
}

// Started without a task key, so stopping the part's action loop doesn't stop a salvo under way.
// The call returns at once.
void BossPart_Stat::RocketLaunch() { StartTask(RocketSalvo()); }

Task BossPart_Stat::RocketSalvo() {
  for (int i = 0; i < kRocketsPerSalvo; ++i) {
    // The wait comes only between rockets: the first leaves at once, the third after two spacings.
    if (i > 0) co_await WaitSeconds(kRocketSpacing);
    // Looked up again for each rocket, since the boss may have gone during the wait. The position
    // is read anew too, so each rocket starts from where the part is by then.
    const Boss_Stat_Reworked* boss = bossParent.get();
    TakeFromPool(transform().position(), boss ? boss->transform().rotation() : transform().rotation());
  }
}

void BossPart_Stat::LaserShoot() { FireWeapon(); }

void BossPart_Stat::BeamShoot() {
  if (OtherShip_Weapon_Global* fired = FireWeapon()) {
    GameObject* beam = fired->gameObject();
    // The trigger goes to the second child of the fired copy, not of the template; a beam with
    // fewer children just skips it.
    if (GameObject* second = beam->childCount() > 1 ? beam->GetChild(1) : nullptr) {
      if (Animator* a = second->GetComponent<Animator>()) a->SetTrigger(triggerString);
    }
  }
  // Restarted for each beam, so the loading sounds of two beams don't overlap.
  StopTask(kBeamAudioTask);
  StartTask(kBeamAudioTask, BeamLoadingAudio());
}

Task BossPart_Stat::BeamLoadingAudio() {
  for (int i = 0; i < kBeamAudioRepeats; ++i) {
    AudioManager::Play("BossLoadBeam");
    co_await WaitSeconds(kBeamAudioSpacing);
  }
  // Reached only after all the repeats and the last wait, so CallStopBeamAudio during the loading
  // also keeps this sound from playing.
  AudioManager::Play("Nani");
}

void BossPart_Stat::CallStopBeamAudio() { StopTask(kBeamAudioTask); }

// The offset is one unit along the world's x axis, whichever way the part is turned.
void BossPart_Stat::MineLand() { TakeFromPool(transform().position() - Vector3(1, 0, 0), Quaternion::identity()); }

// The hit is worked out here by a ray along the part's up direction, at the moment of firing. The
// ray doesn't stop at its first hit: a player and a shield on the same line both take damage.
void BossPart_Stat::RayShoot() {
  FireWeapon();
  const Vector3 from3 = transform().position();
  const Vector2 from(from3.x, from3.y);
  const Vector3 up3 = transform().up();
  std::vector<RaycastHit2D> hits(kRayMaxHits);
  // The buffer holds at most `kRayMaxHits` results, and only the first `count` entries are filled.
  const int count = Physics2D::Raycast(from, Vector2(up3.x, up3.y), raycastContact, hits, kRayLength);
  for (int i = 0; i < count; ++i) {
    Collider2D* collider = hits[i].collider.get();
    if (!collider) continue;
    GameObject* hit = collider->gameObject();
    if (Player_Stat* player = hit->GetComponent<Player_Stat>()) {
      player->TakeDamage(static_cast<float>(damage), Vector3(0, 0, 0), false, 0);
      Log::Info("DAMAGE :", damage);
    } else if (auto* shield = hit->GetComponent<CorveitShield_OtherWeapon>()) {
      shield->DroneShieldDamage(static_cast<float>(damage));
    } else {
      // Other objects take no damage and get no impact effect.
      continue;
    }
    if (ParticleSystem* impact = rayImpactPS.get()) {
      const Vector3 at = hit->transform().position();
      // Turns the effect's up axis to point from the part towards the object hit.
      const Quaternion facing = Quaternion::FromToRotation(Vector3::up(), at - from3);
      StorageManager::ParticleInstantiate(impact, Vector2(at.x, at.y), facing, false, at.z);
    }
  }
}

// A missing owner counts as not beaten, so a part with neither owner lets its final beam finish.
bool BossPart_Stat::BossBeaten() const {
  const Boss_Stat_Reworked* boss = bossParent.get();
  const Boss_Stat* phased = phasedBoss.get();
  return (boss && boss->bossDestroyed) || (phased && phased->defeated());
}

void BossPart_Stat::CallFinalBeam() {
  StopTask(kFinalBeamTask);
  StartTask(kFinalBeamTask, FinalBeam());
}

Task BossPart_Stat::FinalBeam() {
  RayShoot();
  // True only during the wait below, which is how DestroyProcess knows there is a beam to cancel.
  // The ray above has already done its damage by then.
  finalBeamCharging_ = true;
  co_await WaitSeconds(kFinalBeamDelay);
  finalBeamCharging_ = false;
  // A boss that died while its beam charged has lost the fight.
  if (BossBeaten()) co_return;
  AudioManager::Play("BossGamma");
  BossRunCalls::FinalBeamEndGame();
}
