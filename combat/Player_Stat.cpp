/*
 * Runs the player's ship through a fight: a hit passes the defence rule, then the shield ring,
 * then life, and the result goes to the health bar, the low-life effects and finally the run's
 * continue check. TakeDamage and AddDamageTaken fill two counters that a looping task empties
 * after each window to decide on the emergency shield. Awake sets life and finds the ring's holder
 * before Start fills the ring. The low-life alarm and the refill are named tasks, so other steps
 * can stop them. The tilt toward a target runs apart from all this, in Update.
 */
#include "combat/Player_Stat.h"

#include <cmath>

#include "combat/DamageRules.h"
#include "combat/Enemy_Stat.h"
#include "combat/TurretsLocation.h"
#include "core/AudioManager.h"
#include "core/StorageManager.h"
#include "core/TreeConverter.h"
#include "hub/IdleGameManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/Operations.h"
#include "platform/Quaternion.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Mesh.h"
#include "run/ArcadeGameManager.h"
#include "run/ArcadeUIManager.h"

GAME_OPERATION(Player_Stat, BoostParticleActivate);
GAME_OPERATION(Player_Stat, CallBailOutAudio);
GAME_OPERATION(Player_Stat, PlayerReadyAnimation);
GAME_OPERATION(Player_Stat, PlayerEntryAnimation);
GAME_OPERATION(Player_Stat, PlayerBailOutAnimation);
GAME_OPERATION(Player_Stat, PlayerVictoryAnimation);
GAME_OPERATION(Player_Stat, FullHealthRegen);
GAME_OPERATION(Player_Stat, AddDamageTaken);

namespace {

// The flames' emission: 100 minus the percentage of life left, truncated toward zero.
int FlamesEmission(float life, float maxLife) {
  // Written as a negated test so that a zero, negative or NaN maximum gives 100 instead of a bad
  // division.
  if (!(maxLife > 0)) return 100;
  // Life 30 of 120 is 25 percent, so the emission is 75. Life below zero gives more than 100.
  float percent = life * 100;
  percent = percent / maxLife;
  float emission = 100 - percent;
  // Casting a non-finite or too large float to int is undefined in C++, so such values are capped
  // first.
  if (!std::isfinite(emission) || emission > 1e9f) return 1000000000;
  return static_cast<int>(emission);
}

}  // namespace

// --- creation ---------------------------------------------------------------------

void Player_Stat::Awake() {
  Ship_Behaviour::Awake();
  playerSelfAnim = GetComponent<Animator>();
  if (TreeConverter* tc = TreeConverter::instance.get())
    lifePoints = maxLifePoints = static_cast<float>(tc->shipMaxHealth);
  else
    Log::Warn("No TreeConverter: the player's ship starts without life");
  energyShieldImpactsParent = GameObject::Find("EnergyShieldList");
  if (!energyShieldImpactsParent) Log::Warn("No EnergyShieldList in the scene: the shield ring stays empty");
  hashBlendRot = Animator::StringToHash("BlendRot");
  hashRotateAnim = Animator::StringToHash("Rotate");
}

void Player_Stat::Start() {
  CreateImpactRing();
  TreeConverter* tc = TreeConverter::instance.get();
  // A cooldown of 10 or more, or no talent object, means the monitor never starts here and hits
  // alone do not raise the emergency shield.
  if (tc && tc->energyShieldCD < kShieldTalentLimit) StartTask("CheckIfEnergyShield", CheckIfEnergyShield());
}

void Player_Stat::KeepImpactHolderOnShip() {
  if (GameObject* holder = energyShieldImpactsParent.get()) holder->transform().SetPosition(transform().position());
}

void Player_Stat::LateUpdate() { KeepImpactHolderOnShip(); }

void Player_Stat::CreateImpactRing() {
  energyShieldImpactList.clear();
  KeepImpactHolderOnShip();
  GameObject* parent = energyShieldImpactsParent.get();
  GameObject* model = energyShieldImpactModel.get();
  if (!parent || !model) return;
  Vector3 at = parent->transform().position();
  // The impacts are children of the holder, so moving the holder moves the whole ring.
  for (int i = 0; i < maxAmountOfImpacts; ++i)
    energyShieldImpactList.push_back(StorageManager::NewInstantiate(model, at, Quaternion::Euler(-90, 0, 0), parent));
}

// --- hits and heals ---------------------------------------------------------------

void Player_Stat::TakeDamage(float dmg, Vector3 killerTransform, bool bypassDefenses, float) {
  if (IdleGameManager::instance) return;

  // Further hits on a ship without life do not ask for the continue again. Heals end here too, so
  // life comes back through the refill methods.
  if (lifePoints <= 0) {
    SetShipColliderEnabled(false);
    SpawnExplosion(psExplosion.get(), killerTransform);
    return;
  }

  if (dmg <= 0) {
    // A negative amount heals: -20 adds 20, capped at the maximum. Heals leave the hit counters
    // alone.
    lifePoints -= dmg;
    if (lifePoints > maxLifePoints) lifePoints = maxLifePoints;
    ShowHealth();
  } else {
    const float p = DamageRules::Player(dmg, DamageFactors::Current());
    TreeConverter* tc = TreeConverter::instance.get();
    if (!bypassDefenses) {
      // The shield call also plays the explosion when it does not absorb the hit. Absorbed hits
      // still enter the counters below, so they count toward the next emergency shield.
      if (!EnergyShieldActivation(killerTransform, psExplosion.get())) lifePoints -= p;
      damageTakenPerSecond += p;
      attacksTakenPerSecond += 1;
    } else if (tc && tc->eliteShieldBonus) {
      // The shield bonus turns away even the hits that skip the ring.
    } else {
      lifePoints -= p;
      damageTakenPerSecond += p;
      attacksTakenPerSecond += 1;
      // This path skips EnergyShieldActivation, so it has to play the explosion itself.
      SpawnExplosion(psExplosion.get(), killerTransform);
    }
    ShowHealth();
  }

  // This follows heals as well as hits, because either can carry life across the one-third line.
  UpdateLowLife();

  if (lifePoints <= 0) {
    if (ArcadeGameManager* run = ArcadeGameManager::instance.get()) {
      // UpdateLowLife may have started the alarm a moment ago, since zero life is also low life.
      // It is silenced before the continue check.
      StopTask(kAlarmTask);
      run->CheckContinue();
    }
  }
}

void Player_Stat::ShowHealth() const {
  ArcadeUIManager* display = ArcadeUIManager::instance.get();
  if (!display || !(maxLifePoints > 0)) return;
  display->UpdateHealthBar(lifePoints / maxLifePoints);
}

void Player_Stat::UpdateLowLife() {
  ParticleSystem* burning = burningShip.get();
  ArcadeUIManager* display = ArcadeUIManager::instance.get();
  // With a maximum of 90 the low-life state covers 30 and below.
  if (lifePoints <= maxLifePoints / 3) {
    // The burning effect doubles as the record of the state: while it plays, the alarm and red
    // screen are not started again.
    if (!burning || !burning->isPlaying()) {
      if (burning) burning->Play();
      StopTask(kAlarmTask);
      StartTask(kAlarmTask, EmergencySound());
      if (display) display->DisplayRedScreen(true);
    }
    // Unlike the entry steps above, the flames are refreshed on each call, so they grow as life
    // falls.
    SpaceshipFlames(true, FlamesEmission(lifePoints, maxLifePoints));
  } else if (burning && burning->isPlaying()) {
    burning->Stop();
    StopTask(kAlarmTask);
    if (display) display->DisplayRedScreen(false);
  }
}

void Player_Stat::SpawnExplosion(ParticleSystem* explosion, Vector3 at) const {
  if (explosion) StorageManager::ParticleInstantiate(explosion, Vector2(at.x, at.y), Quaternion::identity(), false, 0);
}

void Player_Stat::SetShipColliderEnabled(bool enabled) {
  if (CircleCollider2D* collider = GetComponent<CircleCollider2D>()) collider->SetEnabled(enabled);
}

// --- shields ------------------------------------------------------------------------

bool Player_Stat::EnergyShieldActivation(Vector3 impactLocation, ParticleSystem* impactExplosion) {
  TreeConverter* tc = TreeConverter::instance.get();
  // The elite bonus acts as a shield that is always up; otherwise the emergency shield must be
  // running.
  if (!emergencyShield && !(tc && tc->eliteShieldBonus)) {
    SpawnExplosion(impactExplosion, impactLocation);
    return false;
  }
  // The turn is the smaller of 10 and the ring's size. An empty ring gives 0, which skips the
  // drawing and the modulo below, yet the hit is still absorbed.
  const int turn = Mathf::Min(kRingTurn, static_cast<int>(energyShieldImpactList.size()));
  // A hit arrives in a physics step, before this frame's follow: the holder catches up first.
  KeepImpactHolderOnShip();
  if (turn > 0) {
    if (shieldRotationNumber < 0 || shieldRotationNumber >= turn) shieldRotationNumber = 0;
    if (GameObject* impact = energyShieldImpactList[static_cast<size_t>(shieldRotationNumber)].get()) {
      Vector3 ship = transform().position();
      // The impact's up axis points from the ship to the hit, with z left at 0 to keep it in the
      // plane of play.
      impact->transform().SetUp(Vector3(impactLocation.x - ship.x, impactLocation.y - ship.y, 0));
      GameObject* effect = impact->childCount() > 0 ? impact->GetChild(0) : nullptr;
      if (ParticleSystem* ps = effect ? effect->GetComponent<ParticleSystem>() : nullptr) ps->Play();
    }
    // Successive hits use successive entries, so one impact can play out while the next begins.
    // With ten entries, index 9 is followed by 0.
    shieldRotationNumber = (shieldRotationNumber + 1) % turn;
  }
  AudioManager::Play("EnergyShield");
  return true;
}

void Player_Stat::EnableEnergyShield() {
  if (!canEnableEmergencyShield) return;
  // The flag drops before the task starts and returns only after the cooldown, so repeated calls
  // in between do nothing.
  canEnableEmergencyShield = false;
  StartTask("EmergencyShield", EmergencyShield());
}

Task Player_Stat::CheckIfEnergyShield() {
  for (;;) {
    while (attacksTakenPerSecond == 0) co_await NextFrame();
    // The window has a fixed length: later hits are added to it but do not extend it.
    co_await WaitSeconds(kHitWindowSeconds);
    const bool manyHits = attacksTakenPerSecond > 9;
    // Either test is enough. With a maximum of 200, 40 damage in the window is a share of 0.2 and
    // raises the shield even from a single hit.
    const bool heavyHits = maxLifePoints > 0 && damageTakenPerSecond / maxLifePoints >= 0.15f;
    if (manyHits || heavyHits) EnableEnergyShield();
    // The counters are cleared whether or not the shield rose, so hits do not carry over into the
    // next window.
    attacksTakenPerSecond = 0;
    damageTakenPerSecond = 0;
  }
}

Task Player_Stat::EmergencyShield() {
  emergencyShield = true;
  co_await WaitSeconds(kEmergencyShieldSeconds);
  emergencyShield = false;
  // The cooldown follows the shield time: with a cooldown of 5 the shield is available again 8 s
  // after it was raised.
  co_await ResetCanEnableEmergencyShield();
}

Task Player_Stat::ResetCanEnableEmergencyShield() {
  TreeConverter* tc = TreeConverter::instance.get();
  co_await WaitSeconds(tc ? tc->energyShieldCD : 0);
  canEnableEmergencyShield = true;
}

// --- low life -----------------------------------------------------------------------

Task Player_Stat::EmergencySound() {
  for (;;) {
    AudioManager::Play("LowLife");
    // Real time keeps the alarm sounding while game time is slowed or halted.
    co_await WaitRealSeconds(1.5f);
  }
}

void Player_Stat::SpaceshipFlames(bool isActive, int emission) {
  ParticleSystem* burning = burningShip.get();
  if (!burning) return;
  // Clearing the loop lets the current cycle run out instead of cutting the flames off.
  if (burning->main.loop != isActive) burning->main.loop = isActive;
  if (isActive) burning->emission.rateOverTime = static_cast<float>(emission);
}

// --- ramming ------------------------------------------------------------------------

void Player_Stat::OnTriggerEnter2D(Collider2D& other) {
  Enemy_Stat* enemy = other.gameObject()->GetComponent<Enemy_Stat>();
  if (!enemy) return;
  // The drop is switched off before the ram deals its damage, which may be what kills the enemy.
  if (enemy->EnemyType == Enemy_Stat::EnemyTypeList::EliteHeal) enemy->EliteHealShouldDrop(false);
  // The ram is worked out from the enemy's life before the hit lowers it.
  const float ram = DamageRules::Ram(enemy->lifePoints, DamageFactors::Current());
  enemy->TakeDamage(ram, transform().position(), false, 0);
  // The bypass flag takes the hit past the ring and the emergency shield; the elite bonus still
  // turns it away.
  TakeDamage(static_cast<float>(enemy->damage), enemy->transform().position(), true, 0);
}

// --- refill -------------------------------------------------------------------------

void Player_Stat::CallRoutineFullHealthRegen() {
  StopTask(kRefillTask);
  ArcadeGameManager* run = ArcadeGameManager::instance.get();
  // The phase is read once, here, so a phase change during the refill does not alter whether play
  // resumes at its end.
  const bool continueStarted = run && (run->gamePhase == 2 || run->gamePhase == 3);
  StartTask(kRefillTask, RoutineFullHealthRegen(continueStarted));
}

Task Player_Stat::RoutineFullHealthRegen(bool resumePlay) {
  // Life must be above zero at once, or TakeDamage would go on treating the ship as dead and
  // ignore its heals and hits.
  if (lifePoints < 1) lifePoints = 1;
  if (ParticleSystem* burning = burningShip.get()) burning->Stop();
  StopTask(kAlarmTask);
  if (ArcadeUIManager* display = ArcadeUIManager::instance.get()) display->DisplayRedScreen(false);
  // This undoes the switch-off that TakeDamage makes when a ship without life is hit.
  SetShipColliderEnabled(true);
  SpaceshipRegenAura(true);
  for (;;) {
    // The test comes before the step, so a ship already at full life finishes immediately and
    // still resumes play when asked to.
    if (lifePoints >= maxLifePoints) {
      SpaceshipRegenAura(false);
      if (resumePlay)
        if (ArcadeGameManager* run = ArcadeGameManager::instance.get()) run->ResumeAfterRefill();
      co_return;
    }
    // A fiftieth is added per 0.02 s of real time: a maximum of 200 gains 4 a step, and a nearly
    // empty ship needs about 50 steps, roughly a second.
    lifePoints += maxLifePoints / 50;
    if (lifePoints > maxLifePoints) lifePoints = maxLifePoints;
    ShowHealth();
    co_await WaitRealSeconds(0.02f);
  }
}

void Player_Stat::FullHealthRegen() {
  lifePoints = maxLifePoints;
  if (ArcadeUIManager* display = ArcadeUIManager::instance.get()) display->UpdateHealthBar(1);
}

void Player_Stat::LastPSToInstantiate(ParticleSystem* psToSave) { psExplosion = psToSave; }

void Player_Stat::AddDamageTaken(float damageTaken) {
  // This feeds the emergency-shield window without touching life.
  damageTakenPerSecond += damageTaken;
  attacksTakenPerSecond += 1;
}

// --- target tilt --------------------------------------------------------------------

void Player_Stat::TargetManage(Ship_Behaviour* _newTarget) {
  if (!_newTarget) {
    currentTarget = nullptr;
    return;
  }
  currentTarget = _newTarget;
  // A new target grants one drift, which Update uses up.
  canDrift = true;
}

void Player_Stat::Update() {
  float tiltTarget = 0.5f;
  if (Ship_Behaviour* target = currentTarget.get()) {
    Vector3 ship = transform().position();
    Vector3 aim = target->transform().position();
    float a = Vector2::Angle(Vector2::right(), Vector2(aim.x - ship.x, aim.y - ship.y));
    // The angle between two vectors has no sign, so a target below the ship is made negative by
    // hand.
    if (aim.y < ship.y) a = -a;
    // The range is reversed so that up is 0 and down is 1: 45 degrees gives 0, level gives 0.5 and
    // -45 gives 1.
    float v = Mathf::InverseLerp(45, -45, a);
    // A drift needs an unused grant, the 3 s pause to be over, and a tilt more than 0.1 away from
    // the current one.
    if (canDrift && timerDrift && Mathf::Abs(v - _oldLerp) > 0.1f) {
      if (Animator* anim = playerSelfAnim.get()) anim->SetTrigger(hashRotateAnim);
      canDrift = false;
      StartTask("TimerDrift", TimerDrift());
    }
    // Targets within about 9 degrees of level count as level, which keeps the ship from wobbling
    // on small offsets.
    tiltTarget = (v > 0.4f && v < 0.6f) ? 0.5f : v;
  }
  // refVect.x carries the smoothing speed from frame to frame; resetting it would make the tilt
  // jerk.
  _oldLerp = Mathf::SmoothDamp(_oldLerp, tiltTarget, refVect.x, 0.25f);
  if (Animator* anim = playerSelfAnim.get(); anim && anim->HasParameter("BlendRot")) anim->SetFloat(hashBlendRot, _oldLerp);
}

Task Player_Stat::TimerDrift() {
  timerDrift = false;
  co_await WaitSeconds(3);
  timerDrift = true;
}

// --- animation, auras, effects ------------------------------------------------------

void Player_Stat::PlayerReadyAnimation() {
  if (Animator* anim = playerSelfAnim.get()) anim->SetTrigger("Ready");
}
void Player_Stat::PlayerEntryAnimation() {
  if (Animator* anim = playerSelfAnim.get()) anim->SetTrigger("Entry");
}
void Player_Stat::PlayerBailOutAnimation() {
  if (Animator* anim = playerSelfAnim.get()) anim->SetTrigger("BailOut");
}
void Player_Stat::PlayerVictoryAnimation() {
  if (Animator* anim = playerSelfAnim.get()) anim->SetTrigger("Victory");
}

void Player_Stat::PlayAura(ParticleSystem* aura, bool state) {
  if (!aura) return;
  if (!aura->isPlaying()) aura->Play();
  // A false state ends the looping and lets the running cycle play out.
  aura->main.loop = state;
}

void Player_Stat::SpaceshipDamageAura(bool state) { PlayAura(damageAura.get(), state); }
void Player_Stat::SpaceshipChainAura(bool state) { PlayAura(chainAura.get(), state); }
void Player_Stat::SpaceshipRegenAura(bool state) { PlayAura(healingAura.get(), state); }

void Player_Stat::UpdateAuraShapes(const std::shared_ptr<Mesh>& meshToGive) {
  // The box starts from the first vertex, so an empty mesh must be turned away here.
  if (!meshToGive || meshToGive->vertices().empty()) return;
  // The auras emit from a box that spans the hull.
  Vector3 lo = meshToGive->vertices().front(), hi = lo;
  for (const Vector3& v : meshToGive->vertices()) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  for (ParticleSystem* aura : {damageAura.get(), healingAura.get(), chainAura.get()}) {
    if (!aura) continue;
    ParticleShapeModule& shape = aura->shape;
    shape.shapeType = ParticleSystemShapeType::Box;
    // Corners at x -1 and 3 give a centre of 1 and a width of 4.
    shape.position = (lo + hi) * 0.5f;
    shape.scale = hi - lo;
  }
}

void Player_Stat::BoostParticleActivate() {
  for (const Ref<ParticleSystem>& burst : speedBurstPS)
    if (ParticleSystem* ps = burst.get()) ps->Play();
}

void Player_Stat::CallBailOutAudio() { AudioManager::Play("ShipDeparture"); }
