// The non-player weapons as authored content: the enemies' and drones' particle guns, the
// laser with its muzzle and shield effects, the missile, the charged beam, the heal circle,
// the tether, the mine, the shootable weapon and the debris; their numbers come from
// data/enemy_weapons.json. `Arm` puts one of them on an enemy as its weapon (aux_Objects[0]).
#pragma once
#include <string>

class GameObject;

namespace EnemyWeaponContent {
inline constexpr const char kEnemyGun[] = "EnemyGun";  // the level generator's default enemy gun
inline constexpr const char kDroneGun[] = "DroneParticleGun";  // the drones' batteries fire it
// The drones' special beam: a stream of the drones' particles, fired from the moment its
// battery is taken from the pool until it goes back.
inline constexpr const char kDroneBeamGun[] = "DroneBeamGun";
// Its controller and the flare its clip lights as the beam strikes.
inline constexpr const char kDroneBeamController[] = "DroneUltraBeam";
inline constexpr const char kDroneBeamFlare[] = "DroneBeamFlare";
inline constexpr const char kLaser[] = "EnemyLaserWeapon";
inline constexpr const char kLaserMuzzle[] = "EnemyLaserMuzzle";
inline constexpr const char kImpactEnergyShield[] = "ImpactEnergyShield";
inline constexpr const char kMissile[] = "EnemyMissile";
inline constexpr const char kMissilePicture[] = "MissilePicture";
inline constexpr const char kMissileExplosion[] = "EnemyMissileExplosion";
inline constexpr const char kBeam[] = "EnemyBeamWeapon";
inline constexpr const char kBeamLoading[] = "EnemyBeamLoading";
inline constexpr const char kBeamEffect[] = "EnemyBeamEffect";
inline constexpr const char kHealCircle[] = "EnemyHealCircle";
inline constexpr const char kTether[] = "EnemyTether";
inline constexpr const char kMine[] = "EnemyMine";
inline constexpr const char kMineExplosion[] = "EnemyMineExplosion";
inline constexpr const char kShootableWeapon[] = "ShootableWeapon";
inline constexpr const char kDebrisA[] = "DebrisA";
inline constexpr const char kDebrisB[] = "DebrisB";

// Gives the enemy on `carrier`'s child 0 its weapon: "Gun" (a battery of `guns` particle
// guns aimed down the track, made from the level generator's default gun), "Laser",
// "Missile", "Beam", "Heal", "Tether" or "Mine" (fired or dropped as pooled copies); "" or
// "None" leaves it unarmed. An unknown name leaves it unarmed with a diagnostic.
void Arm(GameObject* carrier, const std::string& weapon, int guns = 1);
// A battery of `guns` gun positions under `parent`, each aiming along -x, spread across y.
GameObject* BuildBattery(GameObject* parent, int guns);
}  // namespace EnemyWeaponContent
