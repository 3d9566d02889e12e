// The turret weapons' projectile templates: the Bolter's cannon and the Laser's beam, looping
// particle streams whose particles strike enemy hulls only.
#pragma once
#include <string>

namespace WeaponContent {
inline constexpr const char kBolterCannon[] = "BolterCannon";
inline constexpr const char kLaserBeam[] = "LaserBeam";
// Entries of the ship manager's projectile list: the eight normal templates, then the alpha
// ones (each weapon's alpha index as its table says).
inline constexpr int kBulletListSize = 14;
// The template name for an entry of that list, or "" for a weapon not built yet.
std::string BulletTemplateName(int index);
}  // namespace WeaponContent
