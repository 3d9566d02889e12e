#include "combat/TurretProjectile.h"

#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/StorageManager.h"
#include "platform/GameObject.h"
#include "platform/Quaternion.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"

namespace TurretProjectile {

GameObject* Mount(const GameObject* bulletTemplate, GameObject& turret) {
  if (!bulletTemplate) return nullptr;
  GameObject* bullet = StorageManager::NewInstantiate(bulletTemplate, Vector3::zero(), Quaternion::identity(), nullptr);
  if (!bullet) return nullptr;
  bullet->SetParent(&turret, false);
  bullet->transform().SetLocalPosition(Vector3(0.5f, 0, 0));
  bullet->transform().SetLocalRotation(Quaternion::Euler(Vector3(0, 0, -90)));
  return bullet;
}

void SetStreaming(ParticleSystem& emitter, bool on) {
  emitter.main.loop = on;
  if (on) emitter.Play(false);
}

Vector3 PlayerShipPosition() {
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  Player_Stat* ship = ships ? ships->spaceShipInstance.get() : nullptr;
  return ship ? ship->transform().position() : Vector3::zero();
}

}  // namespace TurretProjectile
