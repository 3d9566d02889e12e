/*
 * Flies one shot of the Cluster and turns its trigger contacts into damage. OnEnable only brings
 * the body to rest; ClusterSetup has to follow, since it starts the tasks that push the shot and
 * later park it. The same setup serves shells and fragments, told apart by a flag.
 */
#include "combat/BulletCluster.h"

#include "combat/Ship_Behaviour.h"
#include "combat/TurretProjectile.h"
#include "combat/WeaponCluster.h"
#include "core/StorageManager.h"
#include "core/TreeConverter.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

void BulletCluster::OnEnable() { TurretProjectile::AtRest(GetComponent<Rigidbody2D>()); }

void BulletCluster::ClusterSetup(bool clusterDiv, const Vector2& newDirection) {
  clusterDivided = clusterDiv;
  selfrb2d = GetComponent<Rigidbody2D>();
  col2D = GetComponent<CircleCollider2D>();
  transform().SetUp(Vector3(newDirection.x, newDirection.y, 0));
  StartTask(ColliderDelay());
  StartTask(Flight());
}

Task BulletCluster::ColliderDelay() {
  if (CircleCollider2D* collider = col2D.get()) collider->SetEnabled(false);
  co_await WaitSeconds(kColliderDelay);
  // The reference is looked up again after the wait, as the collider may have gone meanwhile.
  if (CircleCollider2D* collider = col2D.get()) collider->SetEnabled(true);
}

Task BulletCluster::Flight() {
  co_await NextFrame();
  // The push is along the shot's own up axis, which ClusterSetup has already turned onto the new
  // direction.
  if (Rigidbody2D* body = selfrb2d.get()) body->AddRelativeForce(Vector2(0, kThrust));
  co_await WaitSeconds(kLifeSeconds);
  StorageManager::NewDestroy(gameObject(), 0);
}

void BulletCluster::OnTriggerEnter2D(Collider2D& other) {
  Ship_Behaviour* ship = TurretProjectile::ShipOf(other);
  if (!ship) return;
  TreeConverter* talents = TreeConverter::instance.get();
  ship->TakeDamage(talents ? talents->clusterDMG * 1.5f : 0.0f, transform().position(), false, 0);
  TurretProjectile::NoteHit("Cluster");
  // The split comes after the damage and doesn't depend on its amount: a shell that deals 0 for
  // want of talents still divides.
  if (!clusterDivided) WeaponCluster::ClusterDivision(this);
}
