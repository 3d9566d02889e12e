// The largest sizes a mission may give the run: its level, its stretches' lengths and its
// enemy density. Beyond them a layout or a level would stall the game or fill its memory,
// so the mission table is refused outside them and a saved level is held inside them.
#pragma once
#include <algorithm>

namespace LevelBounds {

// The enemies' life and damage are already the largest whole numbers long before this level.
constexpr int kMaxLevel = 10000;
// A stretch of the track (action, boss, wall, tamp zone) or the start position, in units.
constexpr int kMaxZoneLength = 20000;
// Enemy formations per 40 units of track.
constexpr int kMaxDensity = 100;
// The pattern triggers, and the elite triggers, that one biome of a run lays at most.
constexpr int kMaxBiomeTriggers = 10000;

// A level read from the save, held between 1 and `kMaxLevel`.
inline int SavedLevel(int level) { return std::clamp(level, 1, kMaxLevel); }

}  // namespace LevelBounds
