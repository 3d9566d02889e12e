// The start-up check of the authored tables (missions, objectives, biomes, level enemies, bosses, star map): each table on
// its own and against the others. The game refuses to start on any fault, naming the file,
// the entry and what is wrong.
#pragma once
#include <string>
#include <vector>

#include "content/DataTable.h"
#include "hub/TalentCatalogueFile.h"

class ShapeTable;

namespace GameDataCheck {

// Every fault of the game's tables in data/, each table read once.
std::vector<std::string> Run();
// The same for given tables (tests hand in broken ones).
std::vector<std::string> Check(DataTable& missions, DataTable& objectives, DataTable& biomes, DataTable& enemies);
// The star map against the missions (each button's and the daily button's mission, the
// tutorial's mission, the variants read by difficulty) and the biomes' zone names.
std::vector<std::string> CheckStarMap(DataTable& starMap, DataTable& missions, DataTable& biomes);
// The bosses' table on its own and against the bosses of the level enemies' table.
std::vector<std::string> CheckBosses(DataTable& enemies, DataTable& bosses);
// The catalogue's faults (as read) and, against it, the missions': a first-time reward that
// names no Color entry, a mission without objectives.
std::vector<std::string> CheckCatalogue(const TalentCatalogueTable& catalogue, DataTable& missions);
// The art census (art/used.txt): every name drawn has a picture or a shape.
std::vector<std::string> CheckArt();
// The same against a shape table already read from the data folder.
std::vector<std::string> CheckArt(const ShapeTable& shapes);
// The faults of one pattern string: each token must expand to a trigger type at both level
// bands of the formations.
void CheckPattern(DataTable& table, const std::string& entry, const std::string& pattern);

}  // namespace GameDataCheck
