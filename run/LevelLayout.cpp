#include "run/LevelLayout.h"

#include "run/LevelBounds.h"
#include "run/PatternTokens.h"

float LevelLayout::Density(float enemySpawnRate) { return enemySpawnRate > 0 ? enemySpawnRate : 1.0f; }

namespace {
// A count of triggers, truncated, held at the most a biome lays (a huge density gives a huge
// or infinite quotient).
int TriggerCount(float quotient) {
  if (!(quotient < static_cast<float>(LevelBounds::kMaxBiomeTriggers))) return LevelBounds::kMaxBiomeTriggers;
  return quotient > 0 ? static_cast<int>(quotient) : 0;
}
}  // namespace

float LevelLayout::PatternTriggersWanted(int actionSize, float density) {
  return static_cast<float>(actionSize) / (40.0f / density);
}

LayoutCounts LevelLayout::Counts(int actionSize, float density) {
  LayoutCounts c;
  // No stretch lays nothing, even at an endless density (whose quotient would not be a number).
  if (actionSize <= 0) return c;
  const float a = static_cast<float>(actionSize);
  c.patternTriggers = TriggerCount(PatternTriggersWanted(actionSize, density));
  if (c.patternTriggers > 0) c.patternSpacing = a / static_cast<float>(c.patternTriggers);
  c.eliteTriggers = TriggerCount(a / (240.0f / density));
  if (c.eliteTriggers > 0) c.eliteSpacing = a / static_cast<float>(c.eliteTriggers);
  return c;
}

std::vector<LayoutTrigger> LevelLayout::FixedTriggers(const MissionDetails& m, bool isFirstBiome, MissionType type,
                                                      int runDiff) {
  const float s = static_cast<float>(m.startpos);
  const float a = static_cast<float>(m.actionZone);
  const float z = static_cast<float>(m.totalZoneSize(false));
  std::vector<LayoutTrigger> out;
  if (isFirstBiome) out.push_back({"MissionStart", s - 4});
  out.push_back({"HideClouds", s - 8});
  out.push_back({"DisplayClouds", s + z - 4});
  out.push_back({"StartLevel", s + 4});
  if (type == MissionType::Run && runDiff >= 5) {
    out.push_back({"Marked", s + a});
    out.push_back({"FinalBeam", s + z - 9});
    out.push_back({"ObjCheck", s + z - 1});
  } else if (m.wallZone >= 1) {
    out.push_back({"WallTurretsRegular", s + a});
    out.push_back({"StartWall", s + a});
    out.push_back({"StopWall", s + a + static_cast<float>(m.wallZone)});
  }
  // An endless run has no last biome to hold its objective check: each of its biomes has one
  // before its end, so the distance it travelled is graded whenever a biome is crossed.
  if (type == MissionType::Infinity) out.push_back({"ObjCheck", s + z - 1});
  out.push_back({"EndLevel", s + z});
  return out;
}

std::vector<LayoutTrigger> LevelLayout::PatternTriggers(const MissionDetails& m, const LayoutCounts& counts,
                                                        const std::vector<std::string>& tokens) {
  std::vector<LayoutTrigger> out;
  const float first = static_cast<float>(m.startpos + 6);
  for (int k = 0; k < counts.patternTriggers; ++k)
    out.push_back({PatternTokens::TokenAt(tokens, k), first + static_cast<float>(k) * counts.patternSpacing});
  return out;
}

std::vector<LayoutTrigger> LevelLayout::EliteTriggers(const MissionDetails& m, const LayoutCounts& counts) {
  std::vector<LayoutTrigger> out;
  if (!m.shouldSpawnElites) return out;
  const float first = static_cast<float>(m.startpos + 6);
  for (int k = 1; k < counts.eliteTriggers; ++k)
    out.push_back({"Elite", first + static_cast<float>(k) * counts.eliteSpacing});
  return out;
}

std::vector<LayoutSpot> LevelLayout::RunObjectSpots(const MissionDetails& m, const std::vector<int>& perKind) {
  // Heights a finger reaches on screen, spread across the track.
  static constexpr float kHeights[] = {2.5f, -2.0f, 1.2f, -3.0f, 3.2f, -1.0f, 0.4f};
  std::vector<size_t> order;
  for (int round = 0;; ++round) {
    bool any = false;
    for (size_t k = 0; k < perKind.size(); ++k)
      if (round < perKind[k]) {
        order.push_back(k);
        any = true;
      }
    if (!any) break;
  }
  std::vector<LayoutSpot> out;
  const float from = static_cast<float>(m.startpos + 24);
  const float length = static_cast<float>(m.actionZone - 34);
  if (order.empty() || length <= 0) return out;
  for (size_t j = 0; j < order.size(); ++j) {
    const float x = from + length * (static_cast<float>(j) + 0.5f) / static_cast<float>(order.size());
    out.push_back({order[j], x, kHeights[j % (sizeof kHeights / sizeof kHeights[0])]});
  }
  return out;
}
