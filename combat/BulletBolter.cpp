/*
 * Switches the cannon's emitters on and off and turns their particle collisions into hits, so
 * damage follows what the particles touch and not the calls to fire. A counter shared by all
 * cannons decides which one sounds and how fast its shots repeat. The turret is the parent object,
 * and its rotation is copied to the particles every update.
 */
#include "combat/BulletBolter.h"

#include "combat/Ship_Behaviour.h"
#include "combat/TurretProjectile.h"
#include "core/AudioManager.h"
#include "core/TreeConverter.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"

void BulletBolter::Awake() {
  particleBullet = GetComponent<ParticleSystem>();
  bolterCount += 1;
  if (bolterCount > 1) disableSound = true;
}

ParticleMainModule* BulletBolter::particleMain() {
  ParticleSystem* ps = particleBullet.get();
  return ps ? &ps->main : nullptr;
}

void BulletBolter::Update() {
  GameObject* turret = gameObject()->parent();
  ParticleMainModule* settings = particleMain();
  if (!turret || !settings) return;
  angleTurret = turret->transform().rotation().eulerAngleZ() - 90.0f;
  // The factor turns degrees into radians: a turret at 180 degrees gives an angleTurret of 90 and
  // a start rotation of about -1.571.
  settings->startRotation = -angleTurret * 0.017453292f;
}

void BulletBolter::FireBolter() {
  for (const Ref<ParticleSystem>& ref : allParticlesArray)
    if (ParticleSystem* ps = ref.get()) TurretProjectile::SetStreaming(*ps, true);
  if (!disableSound) {
    // The running loop is stopped first, so repeated calls to fire don't layer the sound.
    StopTask(routineBulletSound);
    routineBulletSound = StartTask(PlayBulletSound());
  }
}

void BulletBolter::StopBolter() {
  for (const Ref<ParticleSystem>& ref : allParticlesArray)
    if (ParticleSystem* ps = ref.get()) TurretProjectile::SetStreaming(*ps, false);
  if (routineBulletSound) StopTask(routineBulletSound);
  routineBulletSound = {};
}

// The period is worked out once per loop: 0.11 s with one cannon, 0.08 s with four. A cannon added
// later changes it only at the next FireBolter. The loop has no end of its own, so StopBolter must
// stop it.
Task BulletBolter::PlayBulletSound() {
  // From 12 cannons on the period is 0 or less; the wait still lasts a frame.
  const float period = 0.12f - 0.01f * static_cast<float>(bolterCount);
  for (;;) {
    AudioManager::Play("BolterShot");
    co_await WaitSeconds(period);
  }
}

// With damage 10 and a chance of 25, draws 0 to 25 give 30 and draws 26 to 99 give 15.
float BulletBolter::HitAmount(float damage, float critChance, int r) {
  const bool critical = critChance >= static_cast<float>(r);
  return critical ? damage * 2.0f * 1.5f : damage * 1.5f;
}

void BulletBolter::OnParticleCollision(GameObject& other) {
  Ship_Behaviour* ship = other.GetComponent<Ship_Behaviour>();
  if (!ship) return;
  TreeConverter* talents = TreeConverter::instance.get();
  if (!talents) {
    Log::Warn("BulletBolter: no talent statistics; the hit deals 0");
  }
  const int r = Random::Range(0, 100);
  const float amount = talents ? HitAmount(talents->autoCanonDMG, talents->autoCanonCRIT, r) : 0.0f;
  ship->TakeDamage(amount, TurretProjectile::PlayerShipPosition(), false, 0);
  TurretProjectile::NoteHit("Bolter");
}
