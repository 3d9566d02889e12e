// The per-level tables of the talent statistics (turrets, drones, elite density) and the
// geometric growth the talents use, computed step by step in single precision.
#pragma once
#include <array>

namespace TalentTables {

// Turrets mounted by level of "TURR"; past the end the last value holds.
inline constexpr std::array<int, 6> kTurrets = {1, 2, 3, 4, 5, 6};
// Drones allowed per kind by level of "DRQT"; past the end the last value holds.
inline constexpr std::array<int, 11> kDrones = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};
// Elite density by level of "ELIT"; past the end it is 0.
inline constexpr std::array<float, 11> kEliteDensity = {2.0f, 2.2f, 2.4f, 2.6f, 2.8f, 3.0f,
                                                       3.2f, 3.4f, 3.6f, 3.8f, 4.0f};

// `base` multiplied `steps` times by `multiplier`, rounding after each step; no steps for
// a count of 0 or less.
inline float Geometric(float base, float multiplier, int steps) {
  float value = base;
  for (int i = 0; i < steps; ++i) value = value * multiplier;
  return value;
}

}  // namespace TalentTables
