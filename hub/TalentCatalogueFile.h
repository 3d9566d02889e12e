// The catalogue's codes with a new player's levels (data/talents.json), read and checked:
// talent codes of 4 characters, colour codes of 6, levels 0 to 99.
#pragma once
#include <string>
#include <vector>

struct CatalogueLevel {
  std::string code;
  int level = 0;
};

struct TalentCatalogueTable {
  std::vector<CatalogueLevel> talents;
  std::vector<CatalogueLevel> colors;
};

class TalentCatalogueFile {
public:
  TalentCatalogueFile() = delete;
  static std::string DefaultPath();
  // The file's table; a missing or malformed file gives an empty table with a diagnostic,
  // a bad entry is skipped with one.
  static TalentCatalogueTable Load(const std::string& path);
  static TalentCatalogueTable Read(const std::string& json, const std::string& source);
  // The default file's table, read once.
  static const TalentCatalogueTable& Default();
  // The special call of the default table's entry `code` (empty when it has none).
  static std::string SpecialCallOf(const std::string& code);
};
