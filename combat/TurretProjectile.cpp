/*
 * Gives the turret weapons their common steps for creating, resting and aiming pooled objects, and
 * keeps one tally of hits per weapon name. Mounted projectiles are parented to their turret, while
 * single shots go under the level's temporary holder. The helpers accept missing templates, bodies
 * and effects, and the spawning ones then return null, so callers check the result. The tally is
 * the sole state kept here.
 */
#include "combat/TurretProjectile.h"

#include "combat/Player_Stat.h"
#include "combat/Ship_Behaviour.h"
#include "combat/SpaceShipManager.h"
#include "core/StorageManager.h"
#include "platform/GameObject.h"
#include "platform/Quaternion.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/WorldGenManager.h"

namespace TurretProjectile {

namespace {
// A function-local static is built on first use, so the tally is ready however early a hit is
// noted.
std::map<std::string, long long>& HitTally() {
  static std::map<std::string, long long> hits;
  return hits;
}
}  // namespace

// The first hit under a name creates its entry at zero, then raises it to 1.
void NoteHit(const char* weapon) { ++HitTally()[weapon]; }
const std::map<std::string, long long>& Hits() { return HitTally(); }

GameObject* Mount(const GameObject* bulletTemplate, GameObject& turret) {
  if (!bulletTemplate) return nullptr;
  GameObject* bullet = StorageManager::NewInstantiate(bulletTemplate, Vector3::zero(), Quaternion::identity(), nullptr);
  if (!bullet) return nullptr;
  // Parented first, because the position and rotation set next are local to the turret.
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

GameObject* SpawnShot(const GameObject* shotTemplate, const Vector3& position, const Quaternion& rotation) {
  if (!shotTemplate) return nullptr;
  return StorageManager::NewInstantiate(shotTemplate, position, rotation, WorldGenManager::TMPObjects());
}

void AtRest(Rigidbody2D* body) {
  if (!body) return;
  body->SetVelocity(Vector2(0, 0));
  body->SetAngularVelocity(0);
}

ParticleSystem* PlayEffect(ParticleSystem* effect, const Vector2& position, const Quaternion& rotation,
                           const Vector2& up) {
  if (!effect) return nullptr;
  ParticleSystem* played = StorageManager::ParticleInstantiate(effect, position, rotation, true, 0);
  // A zero `up` has no direction to turn to, so the effect keeps the rotation it was spawned with.
  if (played && (up.x != 0 || up.y != 0)) played->transform().SetUp(Vector3(up.x, up.y, 0));
  return played;
}

bool TargetGone(const Ship_Behaviour* target) {
  // The null test has to come first, since the other two read the ship.
  return !target || target->isExploding || !target->gameObject()->activeInHierarchy();
}

Ship_Behaviour* ShipOf(const Collider2D& touched) { return touched.gameObject()->GetComponent<Ship_Behaviour>(); }

}  // namespace TurretProjectile
