/*
 * Plays the particle effect, heals every ship found under the circle in one pass, and hands the
 * copy back with the effect's duration as the delay. Without a circle collider nobody is healed,
 * but the return still happens.
 */
#include "combat/Heal_OtherWeapon.h"

#include "platform/physics/Collider2D.h"

#include "combat/Ship_Behaviour.h"
#include "core/StorageManager.h"
#include "platform/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"

void Heal_OtherWeapon::Launch(Ship_Behaviour*, Ship_Behaviour*, Transform*) { StartTask(HealRoutine()); }

Task Heal_OtherWeapon::HealRoutine() {
  ParticleSystem* ps = GetComponent<ParticleSystem>();
  if (ps) ps->Play();
  int found = 0;
  if (auto* circle = GetComponent<CircleCollider2D>()) {
    Physics2D::SyncTransforms();  // the copy was just placed at its launcher
    found = Physics2D::OverlapCollider(*circle, contactFilter, getContacts);
  }
  for (int i = 0; i < found; ++i) {
    // A ship with 30 of 100 life gets -70 as its damage, and a full one gets 0.
    Collider2D* contact = getContacts[static_cast<size_t>(i)].get();
    Ship_Behaviour* ship = contact ? contact->gameObject()->GetComponent<Ship_Behaviour>() : nullptr;
    // Minus what is missing: the ship's own heal rule brings it to full.
    if (ship) ship->TakeDamage(-(ship->maxLifePoints - ship->lifePoints), Vector3::zero(), false, 0);
  }
  const float duration = ps ? ps->main.duration : 0.0f;
  // `duration` was read before this wait, so the particle system is not touched after it.
  co_await NextFrame();
  StorageManager::NewDestroy(gameObject(), duration);
}
