// The star map's layout, read from data/star_map.json: the map's size, its zone columns, one
// button per mission with the missions to do first, and the daily mission's button.
#pragma once
#include <string>
#include <vector>

#include "content/DataTable.h"

struct StarMapButtonEntry {
  std::string missionName;
  float x = 0, y = 0;
  // The missions (buttons of the map) whose first objective unlocks this one.
  std::vector<std::string> related;
  bool clickableWhileLock = false;
  std::string codeLineForLocked;
};

struct StarMapZoneEntry {
  int zone = 0;
  float x = 0, width = 0;
};

struct StarMapLayout {
  float width = 0, height = 0;
  std::vector<StarMapZoneEntry> zones;
  std::vector<StarMapButtonEntry> buttons;
  StarMapButtonEntry daily;
};

namespace StarMapFile {

constexpr const char* kFile = "star_map.json";

// The layout; faults (a repeated or empty name, a prerequisite that is no button of the map,
// a bad field, no daily button) go to the table.
StarMapLayout Read(DataTable& table);

}  // namespace StarMapFile
