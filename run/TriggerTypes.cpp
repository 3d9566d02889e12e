/*
 * Builds the table of trigger types once at start-up and answers lookups by searching it from
 * front to back. FormationOf searches only from kFixedCount on, so the fixed types must stay in
 * front.
 */
#include "run/TriggerTypes.h"

#include <algorithm>

namespace {

std::array<std::string, TriggerTypes::kCount> MakeTable() {
  std::array<std::string, TriggerTypes::kCount> all = {
      "Single",        "Pattern",         "Elite",          "Marked",
      "StartWall",     "WallTurretsRegular", "WallTurretsLines_0", "WallTurretsLines_1",
      "ObjCheck",      "EndLevel",        "StopWall",       "StartLevel",
      "DisplayBoost",  "StopBoost",       "LeaveBoss",      "FinalBeam",
      "MissionStart",  "DisplayClouds",   "HideClouds",     "Tuto02_Single",
      "Tuto03_SwipeExplanation", "Tuto04_Pattern", "Tuto04_Pattern_Text", "Tuto05_Elite",
      "Tuto07_Elite_Bonus", "Tuto08_GG",  "Tuto09_Drones",  "Tuto10_SpecialBeam"};
  int next = TriggerTypes::kFixedCount;
  const struct { const char* family; int count; } families[] = {{"Hunter", 12}, {"Hammer", 4}, {"Turret", 2}};
  // Each family adds two names per number: 24, 8 and 4 names fill slots 28 to 63. A changed count
  // needs a matching kCount, as nothing here checks next against the array's end.
  for (const auto& f : families)
    for (int nn = 1; nn <= f.count; ++nn)
      for (int d = 0; d <= 1; ++d)
        all[next++] = std::string(f.family) + (nn < 10 ? "0" : "") + std::to_string(nn) + "_" + std::to_string(d);
  return all;
}

}  // namespace

const std::array<std::string, TriggerTypes::kCount> TriggerTypes::kAll = MakeTable();

bool TriggerTypes::IsKnown(const std::string& type) {
  return std::find(kAll.begin(), kAll.end(), type) != kAll.end();
}

// Only exact table entries get past the search, so the cuts at fixed positions need no length
// check; they do need six-letter family words. On false both outputs keep their values.
bool TriggerTypes::FormationOf(const std::string& type, std::string& formation, int& difficulty) {
  const auto at = std::find(kAll.begin() + kFixedCount, kAll.end(), type);
  if (at == kAll.end()) return false;
  // "Hunter01_0": family (6), number (2), "_", digit.
  formation = type.substr(0, 6) + "_" + type.substr(6, 2);
  difficulty = type.back() - '0';
  return true;
}
