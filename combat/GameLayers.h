// The physics layers of the run: the player's ship, the enemies' hulls, the enemies' touch
// colliders and the pickups, with their names and masks in one place.
#pragma once

namespace GameLayers {
inline constexpr int kPlayer = 8;
inline constexpr int kEnemy = 9;
inline constexpr int kEnemyTouch = 10;
inline constexpr int kPickup = 11;
// The player's projectiles, wells and rays: they start inside the ship's trigger and react to
// any ship they touch, so in the trigger pass they meet enemy hulls only (never the player's
// ship, the drones, the pickups or each other).
inline constexpr int kPlayerShot = 12;

inline constexpr int Mask(int layer) { return 1 << layer; }
// What the turrets' particle streams strike: enemy hulls only. The emitters start inside the
// player's trigger, and a particle dies on its first contact, so neither the ship nor the
// large touch colliders may stop it.
inline constexpr int kTurretShotMask = Mask(kEnemy);
// What a gamma ray's cast strikes: the enemies' touch colliders, which lead to their ships.
inline constexpr int kBeamCastMask = Mask(kEnemyTouch);
}  // namespace GameLayers
