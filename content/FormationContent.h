// The formation records as authored content, read from data/formations.json: name, stat
// category ("Hunter", "Hammer", "Turret", "Wall") and the plain and mirrored controllers.
#pragma once
#include <vector>

#include "content/DataTable.h"
#include "run/Pattern.h"

class GameObject;

namespace FormationContent {

constexpr const char* kFile = "formations.json";

// Every usable record in table order; faults (an unknown formation name or category, a
// controller the animation library lacks, a name given twice) go to the table.
std::vector<Pattern> Read(DataTable& table);
// The run's formation manager with the table's records sorted into its four lists; the
// table's faults are logged and their records left out.
GameObject* AddPatternManager();
// The names of the twenty formations the patterns call, each of which the table must hold.
std::vector<std::string> FormationNames();

}  // namespace FormationContent
