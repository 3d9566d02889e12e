// The run's interface laid out for a phone held in landscape: every named object the run
// display finds at start, its counters, gauges, buttons, banners and the enemy health bar.
#pragma once

class ArcadeUIManager;

namespace RunHudContent {
// The enemy health bar's template.
inline constexpr const char* kHealthBar = "EnemyHealthBar";
// Builds the interface into the scene being built and hands its parts to `display`.
void Add(ArcadeUIManager& display);
}  // namespace RunHudContent
