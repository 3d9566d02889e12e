// The drones' weapons as authored content: the attack drones' gun and bonus gun, the repair
// drones' one-hit and two-hit shield bubbles, and the special beam of a normal and of an
// alpha ship. The drone templates themselves are ship content.
#pragma once

namespace DroneContent {
inline constexpr const char kGun[] = "DroneGun";
inline constexpr const char kBonusGun[] = "DroneBonusGun";
inline constexpr const char kShield[] = "DroneShield";
inline constexpr const char kBonusShield[] = "DroneBonusShield";
inline constexpr const char kBeam[] = "DroneUltraBeam";
inline constexpr const char kAlphaBeam[] = "DroneUltraBeamAlpha";
// The bubble's radius, for its body and for the sphere that meets rammers.
inline constexpr float kShieldRadius = 0.9f;
}  // namespace DroneContent
