// The two mission strings of the save: progress ("YIR01-1-0-0+YIR02-0-0", which objectives
// each mission has met) and best results ("YIR01-1520-340+YIR02-0-0"), written in registry
// order and read defensively: whatever a string says about a mission the registry no longer
// has, or an entry it cannot read, leaves the registry's value with a diagnostic.
#pragma once
#include <string>
#include <vector>

#include "hub/MissionDetails.h"

namespace MissionStrings {

std::string WriteProgress(const std::vector<MissionDetails>& missions);
std::string WriteBestScores(const std::vector<MissionDetails>& missions);

// Reads flags into the missions named by the records. An unknown mission is skipped; a
// record with fewer flags than the mission's objectives leaves the rest as they are, one
// with more ignores the extra ones, a flag other than "0" or "1" keeps its value; each with
// a diagnostic.
void ReadProgress(const std::string& text, std::vector<MissionDetails>& missions);
// Reads best score and distance; an unknown mission is skipped, a missing or unreadable
// number keeps the mission's value, extra parts are ignored; each with a diagnostic.
void ReadBestScores(const std::string& text, std::vector<MissionDetails>& missions);

}  // namespace MissionStrings
