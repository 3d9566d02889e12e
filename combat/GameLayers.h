// The physics layers of the run: the player's ship, the enemies' hulls, the enemies' touch
// colliders and the pickups, with their names and masks in one place.
#pragma once

namespace GameLayers {
inline constexpr int kPlayer = 8;
inline constexpr int kEnemy = 9;
inline constexpr int kEnemyTouch = 10;
inline constexpr int kPickup = 11;

inline constexpr int Mask(int layer) { return 1 << layer; }
// What the turrets' particle streams strike: enemy hulls only. The emitters start inside the
// player's trigger, and a particle dies on its first contact, so neither the ship nor the
// large touch colliders may stop it.
inline constexpr int kTurretShotMask = Mask(kEnemy);
}  // namespace GameLayers
