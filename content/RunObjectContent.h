// The run's small templates: the numbered target marker, the enemies' death explosions, the
// chest of the tutorial enemy; the name of the radioactive burst (built with the bursts).
#pragma once

class GameObject;

namespace RunObjectContent {
inline constexpr const char kTargetMarker[] = "TargetMarker";
inline constexpr const char kEnemyExplosion[] = "EnemyExplosion";
inline constexpr const char kEliteExplosion[] = "EliteExplosion";
inline constexpr const char kChestEGO[] = "ChestEGO";
inline constexpr const char kRadioactiveBurst[] = "RadioactiveBurst";
// Digit places on a marker.
inline constexpr int kMarkerDigits = 2;
// A one-shot effect: a burst of `burst` particles lasting `duration` s, played by the pool.
GameObject* BuildEffect(const char* name, float duration, int burst);
}  // namespace RunObjectContent
