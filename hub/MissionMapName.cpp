/*
 * Picks a mission's display name from the zone table or from its biome, depending on the mission
 * type.
 */
#include "hub/MissionMapName.h"

namespace MissionMapName {

std::string Of(MissionType type, const std::string& missionName, const std::string* biomeName, int zoneNumber,
               const std::vector<std::string>& zoneNames) {
  switch (type) {
    case MissionType::Run:
      // The biome's text is not used here, yet a null biome still empties the name.
      return biomeName && zoneNumber >= 0 && zoneNumber < static_cast<int>(zoneNames.size()) ? zoneNames[zoneNumber] : "";
    case MissionType::Infinity: return zoneNames.size() > 3 ? zoneNames[3] : "";
    default:
      return biomeName ? *biomeName + (missionName.find("BIS") != std::string::npos ? " II" : " I") : "";
  }
}

}  // namespace MissionMapName
