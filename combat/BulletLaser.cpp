/*
 * Runs the beam's emitters and sound and scales its hits by how long it stays on one object. Each
 * particle collision is counted first and then, if the object is a ship, dealt as damage with the
 * factor the count gave. The count belongs to this laser alone, while the number of lasers is
 * shared and decides which one is heard.
 */
#include "combat/BulletLaser.h"

#include "combat/Ship_Behaviour.h"
#include "combat/TurretProjectile.h"
#include "core/AudioManager.h"
#include "core/TreeConverter.h"
#include "platform/Log.h"
#include "platform/particles/ParticleSystem.h"

void BulletLaser::Awake() {
  laserCount += 1;
  if (laserCount > 1) disableAudio = true;
}

// The pointers are borrowed from the emitters, so the list is built afresh for each use and
// shouldn't be kept.
std::vector<ParticleMainModule*> BulletLaser::psMain() {
  std::vector<ParticleMainModule*> settings;
  for (const Ref<ParticleSystem>& ref : psToEnable)
    if (ParticleSystem* ps = ref.get()) settings.push_back(&ps->main);
  return settings;
}

void BulletLaser::Fire() {
  for (ParticleMainModule* settings : psMain()) settings->loop = true;
  if (ParticleSystem* own = GetComponent<ParticleSystem>()) TurretProjectile::SetStreaming(*own, true);
  if (!disableAudio) {
    StopTask(kSoundTask);  // one sound loop, however often the turret switches targets
    StartTask(kSoundTask, PlaySoundLaser());
  }
}

void BulletLaser::StopFire() {
  for (ParticleMainModule* settings : psMain()) settings->loop = false;
  if (!disableAudio) StopTask(kSoundTask);
}

void BulletLaser::FollowTarget(Ship_Behaviour* target) {
  // The old wait is stopped first, so only one runs per laser.
  StopTask(enemyTargetRoutine);
  enemyTarget = target;
  enemyTargetRoutine = StartTask(UpdateEnemyPositionCall());
}

Task BulletLaser::UpdateEnemyPositionCall() {
  co_await WaitUntil([this] { return !enemyTarget; });
}

Task BulletLaser::PlaySoundLaser() {
  for (;;) {
    AudioManager::Play("LaserShot");
    co_await WaitSeconds(0.1f);
  }
}

// The first touch of an object sets the count to 0 and the factor to 1; the 41st brings it to 40
// and takes the talent. Later touches go past the equality and keep that factor, so a talent
// changed in mid-run counts only from the next run.
float BulletLaser::CountTouch(GameObject& touched) {
  if (previousRoundCollidedShip.get() == &touched) {
    iteration += 1;
  } else {
    previousRoundCollidedShip = &touched;
    iteration = 0;
    multiplier = 1;
  }
  if (iteration == kIntensityIteration) {
    TreeConverter* talents = TreeConverter::instance.get();
    multiplier = talents ? talents->laserINTENSITY : 1.0f;
  }
  return multiplier;
}

void BulletLaser::OnParticleCollision(GameObject& other) {
  // Counted before the ship check, so touching something that isn't a ship also breaks the run.
  const float factor = CountTouch(other);
  Ship_Behaviour* ship = other.GetComponent<Ship_Behaviour>();
  if (!ship) return;
  TreeConverter* talents = TreeConverter::instance.get();
  if (!talents) Log::Warn("BulletLaser: no talent statistics; the hit deals 0");
  const float damage = talents ? talents->laserDMG : 0.0f;
  // A laserDMG of 10 with a factor of 2 deals 30.
  ship->TakeDamage(damage * factor * 1.5f, TurretProjectile::PlayerShipPosition(), false, 0);
  TurretProjectile::NoteHit("Laser");
}
