// Where the triggers of one arcade biome go along the track: the fixed ones (start, clouds,
// wall or boss stretch, end), the pattern triggers spread over the action stretch and the
// elite triggers between them. The level generator creates them over three frames.
#pragma once
#include <string>
#include <vector>

#include "hub/MissionDetails.h"
#include "run/MissionType.h"

struct LayoutTrigger {
  std::string type;
  float x = 0;
};

// A run object (debris, shootable weapon) placed along the track: which of the kinds
// asked for, and where.
struct LayoutSpot {
  size_t kind = 0;
  float x = 0, y = 0;
};

struct LayoutCounts {
  int patternTriggers = 0;  // N = A / (40 / d), truncated
  float patternSpacing = 0; // A / N; 0 when N is 0
  int eliteTriggers = 0;    // E = A / (240 / d), truncated
  float eliteSpacing = 0;   // A / E; 0 when E is 0
};

namespace LevelLayout {

// The density d of a biome's spawn rate: the rate when above 0, else 1.
float Density(float enemySpawnRate);
// The counts and spacings for an action stretch of A at density d, in single precision.
// A spacing is only worked out for a count above 0, so a thin biome never divides by 0; each
// count is held at `LevelBounds::kMaxBiomeTriggers`.
LayoutCounts Counts(int actionSize, float density);
// The pattern triggers an action stretch of A at density d asks for, before the count is
// truncated and held at its bound (the elite triggers are a sixth of it).
float PatternTriggersWanted(int actionSize, float density);
// Step 1: the fixed triggers. The fifth biome of a Run gets the boss stretch, other biomes
// the wall when the mission has one; an Infinity biome its objective check before its end.
std::vector<LayoutTrigger> FixedTriggers(const MissionDetails& mission, bool isFirstBiome, MissionType type,
                                         int runDiff);
// Step 2: trigger k of N takes token k of the list (cyclically), at (S + 6) + k x spacing.
std::vector<LayoutTrigger> PatternTriggers(const MissionDetails& mission, const LayoutCounts& counts,
                                           const std::vector<std::string>& tokens);
// Step 3: "Elite" at (S + 6) + k x elite spacing for k = 1 .. E - 1, when the mission
// spawns elites.
std::vector<LayoutTrigger> EliteTriggers(const MissionDetails& mission, const LayoutCounts& counts);

// The run objects of one biome: `perKind[k]` objects of kind k, the kinds taken in turn,
// spread evenly from S + 24 to S + A - 10 and on fixed heights across the track (no random
// draw, so placing them changes no other draw of the run).
std::vector<LayoutSpot> RunObjectSpots(const MissionDetails& mission, const std::vector<int>& perKind);

}  // namespace LevelLayout
