// The turret weapons' projectile templates: the Bolter's cannon and the Laser's beam (looping
// particle streams striking enemy hulls only), the plasma ball, the rocket, the cluster shell, the gamma ray, the gravity well and
// the linker's holder, line and marker, with their effects.
#pragma once
#include <string>

namespace WeaponContent {
inline constexpr const char kBolterCannon[] = "BolterCannon";
inline constexpr const char kLaserBeam[] = "LaserBeam";
inline constexpr const char kPlasmaBall[] = "PlasmaBall";
inline constexpr const char kRocket[] = "Rocket";
inline constexpr const char kPlasmaImpact[] = "PlasmaImpact";
inline constexpr const char kRocketExplosion[] = "RocketExplosion";
inline constexpr const char kClusterShell[] = "ClusterShell";
inline constexpr const char kClusterSplit[] = "ClusterSplit";
inline constexpr const char kGammaRay[] = "GammaRay";
inline constexpr const char kGammaImpact[] = "GammaImpact";
inline constexpr const char kGravityWell[] = "GravityWell";
inline constexpr const char kLinkerHolder[] = "LinkerHolder";
inline constexpr const char kLinkerLine[] = "LinkerLine";
inline constexpr const char kLinkerMarker[] = "LinkerMarker";
// Entries of the ship manager's projectile list: the eight normal templates, then the alpha
// ones (each weapon's alpha index as its table says).
inline constexpr int kBulletListSize = 14;
// The template name for an entry of that list, or "" for a weapon not built yet.
std::string BulletTemplateName(int index);
}  // namespace WeaponContent
