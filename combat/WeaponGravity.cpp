/*
 * Drops one shared well on the target whenever the turret may shoot. The first Setup on a zero
 * count builds the well, and only that weapon gets past the guards in Fire and OnDisable. Each
 * drop starts the turret's reshoot counter, which paces the loop. The count and the pull are
 * static, and OnDisable turns one into the other.
 */
#include "combat/WeaponGravity.h"

#include "combat/BulletGravity.h"
#include "combat/Ship_Behaviour.h"
#include "combat/TurretProjectile.h"
#include "combat/TurretScript.h"
#include "core/AudioManager.h"
#include "core/StorageManager.h"
#include "core/TreeConverter.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace {
// A reset zeroes the count, so that the next Setup builds a well again.
const bool kResets = [] {
  Engine::AddResetHook([] {
    WeaponGravity::amntOfWeaponGravity = 0;
    WeaponGravity::gravityIntensity = WeaponGravity::kBaseIntensity;
  });
  return true;
}();
}  // namespace

void WeaponGravity::Setup() {
  if (amntOfWeaponGravity == 0 && bulletUsed) {
    GameObject* well = StorageManager::NewInstantiate(bulletUsed.get(), transform().position(), Quaternion::identity(), gameObject());
    newBullet = well;
    if (BulletGravity* gravity = well ? well->GetComponent<BulletGravity>() : nullptr) gravity->Setup();
    if (well) well->SetActive(false);
    isGravityBulletAttached = well != nullptr;
  }
  amntOfWeaponGravity += 1;
}

void WeaponGravity::Fire(TurretScript* turret, Ship_Behaviour* enemyTarget) {
  if (isGravityBulletAttached && turret) StartTask(GravityFire(turret, enemyTarget));
}

void WeaponGravity::OnDisable() {
  if (!isGravityBulletAttached) return;
  // The pull must be computed before the count is zeroed. The division is whole: 9 weapons give
  // -50, 12 give (1 + 1) x -50 = -100.
  gravityIntensity = IntensityFor(amntOfWeaponGravity);
  amntOfWeaponGravity = 0;
}

Task WeaponGravity::GravityFire(Ref<TurretScript> turret, Ref<Ship_Behaviour> enemyTarget) {
  co_await NextFrame();
  for (;;) {
    if (turret && !turret->turretCanShoot) co_await WaitUntil([turret] { return !turret || turret->turretCanShoot; });
    // The wait also ends when the turret is gone, so the reference is read again here.
    TurretScript* mount = turret.get();
    if (!mount) co_return;
    Ship_Behaviour* target = enemyTarget.get();
    GameObject* well = newBullet.get();
    // A target that has died or been parked gets no more wells.
    if (well && !TurretProjectile::TargetGone(target)) {
      well->transform().SetPosition(target->transform().position());
      well->SetActive(true);
      AudioManager::Play("GravityShot");
      TreeConverter* talents = TreeConverter::instance.get();
      mount->StartReshootCounter(talents ? talents->gravityCOOLDOWN : 0.0f);
    }
    // Reached on each pass, so the loop yields even with an open lock and no target.
    co_await WaitFrames(2);
  }
}
