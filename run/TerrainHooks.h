// The level set-ups an objective can add to a biome's layout (the level generator's terrain
// hooks), with the number of arguments each takes.
#pragma once
#include <string>

namespace TerrainHooks {

struct Hook {
  const char* name;
  int argumentCount;
};

constexpr Hook kAll[] = {
    {"SetUp_SpecialEnemySpawnMission", 1}, {"SetUp_ValidatedPhaseMission", 1},
    {"SetUp_MiniBossMission", 0},          {"SetUp_BossMission", 0},
    {"SetUp_RadioactiveMission", 1},       {"SetUp_WallTurretsRegular", 1},
    {"SetUp_WallTurretsLines0", 1},        {"SetUp_WallTurretsLines1", 1},
    {"SetUp_CollectMission", 1},           {"CreateAdditionalTriggers_TurretsMini", 3},
    {"CreateAdditionalTriggers_TurretSquare", 3},
};

// The number of arguments of a hook; -1 for a name that is no hook.
inline int ArgumentCount(const std::string& name) {
  for (const Hook& h : kAll)
    if (name == h.name) return h.argumentCount;
  return -1;
}

}  // namespace TerrainHooks
