/*
 * Re-poses one particle object every frame so that it lies between two ships. Launch hands both
 * ships to the Tether task, which books the object's removal first and then places, turns and
 * stretches it until an end is gone.
 */
#include "combat/Recover_OtherWeapon.h"

#include "combat/Ship_Behaviour.h"
#include "core/StorageManager.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"

void Recover_OtherWeapon::Awake() { thisPS = GetComponent<ParticleSystem>(); }

void Recover_OtherWeapon::Launch(Ship_Behaviour* launcher, Ship_Behaviour* targetShip, Transform*) {
  StartTask(Tether(launcher, targetShip));
}

Task Recover_OtherWeapon::Tether(Ref<Ship_Behaviour> launcher, Ref<Ship_Behaviour> target) {
  StorageManager::NewDestroy(gameObject(), kLifetime);
  for (;;) {
    // A tether whose end is gone (or parked in the pool) has nothing to draw.
    if (ShipGone(launcher.get()) || ShipGone(target.get())) {
      StorageManager::NewDestroy(gameObject(), 0);
      co_return;
    }
    const Vector3 from = launcher->transform().position();
    const Vector3 to = target->transform().position();
    const Vector3 d(to.x - from.x, to.y - from.y, 0);
    // With the ships 9 apart along x, the object sits 3 from the launcher and its shape is 5.4
    // long.
    transform().SetPosition(Vector3(from.x + d.x / 3, from.y + d.y / 3, from.z));
    transform().SetUp(Vector3(-d.x, -d.y, 0));
    if (ParticleSystem* ps = thisPS.get()) ps->shape.scale = Vector3(0.1f, d.magnitude() * 0.6f, 0);
    co_await NextFrame();
  }
}
