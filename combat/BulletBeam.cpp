/*
 * Aims a ray once and lets two independent tasks finish the shot: one strikes after the delay, the
 * other parks the object at the end of its life. The strike casts from where the object stands at
 * that moment, but along the heading fixed when the shot was made. Each ship met takes its damage
 * first and its armour break second.
 */
#include "combat/BulletBeam.h"

#include <vector>

#include "combat/MouseColliderEnemyScript.h"
#include "combat/Ship_Behaviour.h"
#include "combat/TurretProjectile.h"
#include "core/StorageManager.h"
#include "core/TreeConverter.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

void BulletBeam::ShootBeam(Transform* startPos, Ship_Behaviour* targetShip) {
  if (startPos) transform().SetPosition(startPos->position());
  Vector2 direction(1, 0);
  if (targetShip) {
    // Only x and y count, so a depth difference between ray and target doesn't tilt the aim.
    // Without a target the ray points along +x.
    const Vector3 d = targetShip->transform().position() - transform().position();
    direction = Vector2(d.x, d.y);
  }
  transform().SetUp(Vector3(direction.x, direction.y, 0));
  StartTask(ParkAfterLife());
  // The direction is passed by value, so a target that moves during the delay isn't followed.
  StartTask(StrikeAfterDelay(direction));
}

Task BulletBeam::ParkAfterLife() {
  co_await WaitSeconds(kLifeSeconds);
  StorageManager::NewDestroy(gameObject(), 0);
}

Task BulletBeam::StrikeAfterDelay(Vector2 direction) {
  co_await WaitSeconds(kStrikeDelay);
  Strike(direction);
}

void BulletBeam::Strike(const Vector2& direction) {
  const Vector3 from3 = transform().position();
  const Vector2 from(from3.x, from3.y);
  std::vector<RaycastHit2D> hits(kMaxHits);
  const int count = Physics2D::Raycast(from, direction, contactForRaycast, hits, kReach);
  TreeConverter* talents = TreeConverter::instance.get();
  // Without talents the hit deals 0, yet the armour break still applies.
  const float amount = talents ? talents->gammaRayDMG * 1.5f : 0.0f;
  for (int i = 0; i < count; ++i) {
    Collider2D* collider = hits[static_cast<size_t>(i)].collider.get();
    // Only a touch collider leads to a ship; anything else the cast meets is passed over.
    auto* touch = collider ? collider->GetComponent<MouseColliderEnemyScript>() : nullptr;
    Ship_Behaviour* ship = touch ? touch->ReturnShipBehaviour() : nullptr;
    if (!ship) continue;
    // Read before the damage, because the hit may park the ship, and the effect belongs where it
    // was struck.
    const Vector3 at = collider->transform().position();
    ship->TakeDamage(amount, Vector3::zero(), false, 0);
    TurretProjectile::NoteHit("Beam");
    // A ship this hit killed or parked keeps no raised multiplier into its next life.
    if (!TurretProjectile::TargetGone(ship)) ship->CallGammaArmorBreak(kArmorBreak);
    TurretProjectile::PlayEffect(beamImpact.get(), Vector2(at.x, at.y), Quaternion::identity(),
                                 Vector2(at.x - from.x, at.y - from.y));
  }
}
