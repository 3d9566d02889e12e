// The name a player reads for a mission on the star map, and wherever the map's missions are
// named again (the recap's header, the text of a locked mission naming the one to finish).
#pragma once
#include <string>
#include <vector>

#include "run/MissionType.h"

namespace MissionMapName {

// A Run mission by its zone's name, Infinity by the zone table's entry 3, any other by its
// biome's name followed by " II" for a "BIS" variant, else " I". Empty when the table or the
// biome (null) cannot name it.
std::string Of(MissionType type, const std::string& missionName, const std::string* biomeName, int zoneNumber,
               const std::vector<std::string>& zoneNames);

}  // namespace MissionMapName
