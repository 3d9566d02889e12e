// An objective of the missions: its name, which the mission records list, the check that
// grades it, the level set-up it adds to the layout of a biome (a terrain hook of the level
// generator with its arguments), the operation that writes its result text, its description
// key and the line of the game-over panel it is shown on. Checks and texts are operations of
// the run tally called by name (run/ObjectiveOperations.h).
#pragma once
#include <string>
#include <vector>

#include "platform/Operations.h"

struct TerrainHookBinding {
  // A terrain hook of WorldGenManager ("SetUp_BossMission", ...); empty for none.
  std::string method;
  std::vector<float> arguments;
};

struct ObjectiveCheckBinding {
  // A check operation of ActionTracker ("KillPercentEnemiesCheck", ...); empty for none,
  // which grades as a fail (the placeholder of a name no objective has).
  std::string method;
  OpArg argument;
};

struct GameObjectives {
  std::string objName;
  ObjectiveCheckBinding checkMethod;
  TerrainHookBinding terrainMethod;
  // A result-text operation of ActionTracker ("Result_BiomeCrossed", ...); empty for none.
  std::string textResultMethod;
  std::string objDesc;
  // 0 to 3; anything else is never written on the game-over panel.
  int objectiveLineGameOver = -1;
};
