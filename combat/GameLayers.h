// The physics layers of the run: the player's ship, the enemies' hulls, the enemies' touch
// colliders, the pickups, the companion drones, the enemies' shots and the bursts, with their
// names and masks in one place.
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
// The companion drones and their repair shields.
inline constexpr int kDrone = 13;
// Enemy projectiles that meet by trigger (missiles): they meet the ship and the drones only.
inline constexpr int kEnemyShot = 14;
// Area bursts: they meet enemy hulls (and shootable weapons) only.
inline constexpr int kBurst = 15;

inline constexpr int Mask(int layer) { return 1 << layer; }
// What the turrets' particle streams strike: enemy hulls only. The emitters start inside the
// player's trigger, and a particle dies on its first contact, so neither the ship nor the
// large touch colliders may stop it.
inline constexpr int kTurretShotMask = Mask(kEnemy);
// What a gamma ray's cast strikes: the enemies' touch colliders, which lead to their ships.
inline constexpr int kBeamCastMask = Mask(kEnemyTouch);
// What an enemy's gun strikes: the player's ship and the drones (their repair shields).
inline constexpr int kEnemyGunMask = Mask(kPlayer) | Mask(kDrone);
// What a drone's gun strikes: enemy hulls only, never the player's ship.
inline constexpr int kDroneGunMask = Mask(kEnemy);
// What an enemy heal reaches: enemy hulls only, never the player's ship.
inline constexpr int kEnemyHealMask = Mask(kEnemy);
}  // namespace GameLayers
