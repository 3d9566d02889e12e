// An objective of the missions: its name, which the mission records list, and the level
// set-up it adds to the layout of a biome (a terrain hook of the level generator with its
// arguments). Its check and result texts come with the run tally.
#pragma once
#include <string>
#include <vector>

struct TerrainHookBinding {
  // A terrain hook of WorldGenManager ("SetUp_BossMission", ...); empty for none.
  std::string method;
  std::vector<float> arguments;
};

struct GameObjectives {
  std::string objName;
  TerrainHookBinding terrainMethod;
};
