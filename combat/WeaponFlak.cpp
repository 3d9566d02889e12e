/*
 * Mounts a BulletFlak holder on the turret and lets the first Fire of a shoot phase use it to link
 * enemies. The shot permission and the link set are static, so all Flak weapons share them.
 * DamageRetribution passes a hit on to the set, Unlink shrinks it, and ForgetRun, also run on an
 * engine reset, clears the link state.
 */
#include "combat/WeaponFlak.h"

#include <algorithm>

#include "combat/BulletFlak.h"
#include "combat/Enemy_Stat.h"
#include "combat/LinkerScript.h"
#include "combat/TurretProjectile.h"
#include "core/StorageManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace {
const bool kResets = [] {
  Engine::AddResetHook(WeaponFlak::ForgetRun);
  return true;
}();
}  // namespace

void WeaponFlak::Setup() {
  GameObject* holder = bulletUsed ? StorageManager::NewInstantiate(bulletUsed.get(), Vector3::zero(), Quaternion::identity(), nullptr)
                                  : nullptr;
  if (holder) {
    holder->SetParent(gameObject(), false);
    holder->transform().SetLocalPosition(Vector3::zero());
    // The local pose is set after parenting so that it is relative to the weapon.
    holder->transform().SetLocalRotation(Quaternion::Euler(0, 0, -90));
    newBullet = holder;
    bulletFlak = holder->GetComponent<BulletFlak>();
    if (BulletFlak* flak = bulletFlak.get()) flak->Setup(&transform());
  }
  linkerCount += 1;
}

void WeaponFlak::Fire(TurretScript*, Ship_Behaviour* enemyTarget) {
  if (!canReshoot) return;
  // Cleared for every Flak weapon at once: later calls are ignored until StopFire(true) or
  // ForgetRun.
  canReshoot = false;
  if (BulletFlak* flak = bulletFlak.get()) flak->ShootLinker(&transform(), enemyTarget);
}

void WeaponFlak::StopFire(bool endPhase) {
  if (endPhase) canReshoot = true;
}

void WeaponFlak::DamageRetribution(float damage) {
  // A copy: members killed on the way leave the set, and each member is struck once.
  const std::vector<Ref<GameObject>> members = linkedEnemies;
  for (const Ref<GameObject>& member : members) {
    GameObject* object = member.get();
    // A parked enemy can still have a valid reference, so the active check is needed as well.
    if (!object || !object->activeInHierarchy()) continue;
    if (Enemy_Stat* enemy = object->GetComponent<Enemy_Stat>()) enemy->TakeIndirectDamage(damage, object->transform().position());
  }
}

void WeaponFlak::Unlink(const GameObject* enemy) {
  // Empty references are dropped in the same pass.
  std::erase_if(linkedEnemies, [enemy](const Ref<GameObject>& member) { return !member || member.get() == enemy; });
}

void WeaponFlak::ForgetRun() {
  linkedEnemies.clear();
  canReshoot = true;
  BulletFlak::activateShoot = true;
  BulletFlak::currentLinkerLine = nullptr;
  LinkerScript::linkerMarkerList.clear();
}
