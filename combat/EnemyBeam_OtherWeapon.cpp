/*
 * Runs one shot from charge to return. OnEnable resets the frame count and takes both effects,
 * then Launch fixes the launch point and starts BeamShoot, which charges, burns and ends in
 * SelfDestruct. Launch therefore has to follow activation. The beam and its two effects are
 * separate pooled objects that are returned one by one.
 */
#include "combat/EnemyBeam_OtherWeapon.h"

#include "combat/Ship_Behaviour.h"
#include "core/StorageManager.h"
#include "platform/Operations.h"
#include "platform/Quaternion.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"

GAME_OPERATION(EnemyBeam_OtherWeapon, SelfDestruct);

Ref<ParticleSystem> EnemyBeam_OtherWeapon::SpawnEffect(GameObject* effectTemplate, const Quaternion& rotation) {
  if (!effectTemplate) return nullptr;
  GameObject* copy = StorageManager::NewInstantiate(effectTemplate, transform().position(), rotation, gameObject());
  return copy ? copy->GetComponent<ParticleSystem>() : nullptr;
}

void EnemyBeam_OtherWeapon::OnEnable() {
  tempCounter = counter;
  PSLoading = SpawnEffect(particleSystemLoading.get(), Quaternion::identity());
  PSBeam = SpawnEffect(particleSystemBeam.get(), transform().rotation());
}

void EnemyBeam_OtherWeapon::Update() {
  if (Transform* point = weaponPosition.get()) transform().SetPosition(point->position());
}

void EnemyBeam_OtherWeapon::Launch(Ship_Behaviour* launcher, Ship_Behaviour* targetShip, Transform* launchTransform) {
  // Without a launch point the beam sits on the launcher itself; with neither, BeamShoot stops
  // before any damage.
  weaponPosition = launchTransform ? launchTransform : (launcher ? &launcher->transform() : nullptr);
  StartTask(kShotTask, BeamShoot(launcher, targetShip));
}

void EnemyBeam_OtherWeapon::SelfDestruct() {
  // The effects go back separately because OnEnable takes two new ones each time; left in place,
  // they would pile up under a reused beam.
  if (ParticleSystem* loading = PSLoading.get()) StorageManager::NewDestroy(loading->gameObject(), 0);
  if (ParticleSystem* beam = PSBeam.get()) StorageManager::NewDestroy(beam->gameObject(), 0);
  StorageManager::NewDestroy(gameObject(), 0);
}

// Takes references instead of plain pointers because either ship may disappear during the waits;
// both are checked again on every frame before use.
Task EnemyBeam_OtherWeapon::BeamShoot(Ref<Ship_Behaviour> launcher, Ref<Ship_Behaviour> target) {
  if (ParticleSystem* loading = PSLoading.get()) loading->Play();
  co_await WaitSeconds(timer);
  if (ParticleSystem* loading = PSLoading.get()) {
    loading->Stop();
    loading->Clear();
  }
  if (ParticleSystem* beam = PSBeam.get()) beam->Play();
  for (;;) {
    if (tempCounter <= 0 || !weaponPosition) {
      if (ParticleSystem* beam = PSBeam.get()) beam->Stop();
      break;
    }
    // A launcher or target gone, parked or exploding ends the beam without (further) damage.
    if (ShipGone(launcher.get()) || ShipGone(target.get())) {
      if (ParticleSystem* beam = PSBeam.get()) beam->Stop();
      break;
    }
    if (GameTimeAdvanced()) {
      const Vector3 from = weaponPosition->position();
      const Vector3 to = target->transform().position();
      transform().SetUp(Vector3(to.x - from.x, to.y - from.y, 0));
      // One unit is spent per hit, so a counter of 30 with a damage of 5 deals 150 in all, before
      // the target's own rule. Frames in which game time has not advanced cost nothing and do no
      // damage.
      tempCounter -= 1;
      target->TakeDamage(static_cast<float>(launcher->damage), transform().position(), false, 0);
    }
    co_await NextFrame();
  }
  SelfDestruct();
}
