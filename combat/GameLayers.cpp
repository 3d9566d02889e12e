#include "combat/GameLayers.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace {
const bool kDeclared = [] {
  Physics2D::AddLayerSetup([] {
    Physics2D::SetLayerName(GameLayers::kPlayer, "Player");
    Physics2D::SetLayerName(GameLayers::kEnemy, "Enemy");
    Physics2D::SetLayerName(GameLayers::kEnemyTouch, "EnemyTouch");
    Physics2D::SetLayerName(GameLayers::kPickup, "Pickup");
    Physics2D::SetLayerName(GameLayers::kPlayerShot, "PlayerShot");
    Physics2D::SetLayerCollisionMask(GameLayers::kPlayerShot, GameLayers::Mask(GameLayers::kEnemy));
    Physics2D::SetLayerName(GameLayers::kDrone, "Drone");
    Physics2D::SetLayerName(GameLayers::kEnemyShot, "EnemyShot");
    Physics2D::SetLayerName(GameLayers::kBurst, "Burst");
    // Touch colliders are for the finger only: they meet nothing in the trigger pass.
    for (int layer = 0; layer < 32; ++layer) Physics2D::IgnoreLayerCollision(GameLayers::kEnemyTouch, layer);
    // Enemy shots meet the ship and the drones; bursts meet enemy hulls.
    Physics2D::SetLayerCollisionMask(GameLayers::kEnemyShot, GameLayers::kEnemyGunMask);
    Physics2D::SetLayerCollisionMask(GameLayers::kBurst, GameLayers::Mask(GameLayers::kEnemy));
  });
  return true;
}();
}  // namespace
