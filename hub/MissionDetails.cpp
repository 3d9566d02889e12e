/*
 * Adds up a mission's zone lengths; the default sizes give 340 + 40 + 30 + 20 = 430.
 */
#include "hub/MissionDetails.h"

int MissionDetails::totalZoneSize(bool includeStart) const {
  const int zone = actionZone + bossZone + wallZone + tampZone;
  return includeStart ? zone + startpos : zone;
}
