// The mission registry's records, read from data/missions.json, and the registry's
// template "MissionTracker" (kept across scenes by the scene that holds it).
#pragma once
#include <string>
#include <vector>

#include "content/DataTable.h"
#include "hub/MissionDetails.h"

struct MissionEntry {
  MissionDetails mission;
  // The template a "Marked" trigger spawns; empty for none.
  std::string specialEnemy;
};

namespace MissionContent {

constexpr const char* kFile = "missions.json";
constexpr const char* kTemplate = "MissionTracker";

// Every mission entry of the table, in order. Faults (no mission, a repeated name, a "+" or
// "-" in a name, which the mission strings use as separators, a bad field) go to the
// table; an entry without a usable name is left out.
std::vector<MissionEntry> Read(DataTable& table);
// The names of the table's missions, in order.
std::vector<std::string> Names();
// Adds the registry holder to the scene being built (made from the template), kept across
// scene loads.
void AddMissionTracker();

}  // namespace MissionContent
