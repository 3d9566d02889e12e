// The objectives that missions name, read from data/objectives.json, with the terrain hook
// each adds to the layout; and the run tally's template "ActionTracker" that holds them.
#pragma once
#include <vector>

#include "content/DataTable.h"
#include "run/GameObjectives.h"

namespace ObjectiveContent {

constexpr const char* kFile = "objectives.json";
constexpr const char* kTemplate = "ActionTracker";

// Every objective; faults (a repeated name, a hook that does not exist or has the wrong
// number of arguments) go to the table.
std::vector<GameObjectives> Read(DataTable& table);
// Adds the run tally to the scene being built, kept across scene loads.
void AddActionTracker();

}  // namespace ObjectiveContent
