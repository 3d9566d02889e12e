// The run's small templates: the numbered target marker, the enemies' death explosions, the
// pickups (health and mission globes, the four chests), the heart's combo text, the results
// carrier, the boss escape's reactors, the elite shield bonus's bubble and the debris's
// absorb beam; the name of the
// radioactive burst (built with the bursts).
#pragma once

class GameObject;

namespace RunObjectContent {
inline constexpr const char kTargetMarker[] = "TargetMarker";
inline constexpr const char kEnemyExplosion[] = "EnemyExplosion";
inline constexpr const char kEliteExplosion[] = "EliteExplosion";
inline constexpr const char kChestEGO[] = "ChestEGO";
inline constexpr const char kRadioactiveBurst[] = "RadioactiveBurst";
inline constexpr const char kChestCGO[] = "ChestCGO";
inline constexpr const char kChestRGO[] = "ChestRGO";
inline constexpr const char kChestLGO[] = "ChestLGO";
inline constexpr const char kHealthGlobe[] = "HealthGlobe";
inline constexpr const char kHealthGlobeTuto[] = "HealthGlobeTuto";
inline constexpr const char kMissionGlobe[] = "MissionGlobe";
inline constexpr const char kComboText[] = "ComboTextInGame";
inline constexpr const char kDataStorer[] = "DataStorer";
// Three reactor flames lit one by one on the ship as the escape's taps add up.
inline constexpr const char kEscapeReactors[] = "EscapeReactors";
// The stream a touched debris draws to the ship as it is absorbed.
inline constexpr const char kAbsorbBeam[] = "AbsorbBeam";
// The bubble the shield bonus puts around the ship.
inline constexpr const char kEliteShieldBubble[] = "EliteShieldBonusBubble";
// Digit places on a marker.
inline constexpr int kMarkerDigits = 2;
// A one-shot effect: a burst of `burst` particles lasting `duration` s, played by the pool.
GameObject* BuildEffect(const char* name, float duration, int burst);
}  // namespace RunObjectContent
