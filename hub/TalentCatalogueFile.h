// The catalogue's entries (data/catalogue.json), read and checked: codes unique, Talent codes
// of 4 characters, Color codes of 6, maximum levels 0 to 99, known kinds.
#pragma once
#include <string>
#include <vector>

#include "hub/ButtonParameter.h"

struct CatalogueEntry {
  std::string code;
  ButtonType kind = ButtonType::Talent;
  bool needUnlock = false;
  int maxLevel = 0;
  int basePrice = 0;
  std::string specialCall;
  std::string icon;
  // A new player's level: 1 for the entries a new player owns, else 0.
  int NewPlayerLevel() const;
};

struct TalentCatalogueTable {
  std::vector<CatalogueEntry> entries;
  // What was wrong with the file, one text per fault ("<file>: <entry>: <fault>").
  std::vector<std::string> faults;
  const CatalogueEntry* Find(const std::string& code) const;
};

class TalentCatalogueFile {
public:
  TalentCatalogueFile() = delete;
  static constexpr const char* kFile = "catalogue.json";
  static std::string DefaultPath();
  // The file's table; a missing or malformed file gives an empty table with a fault, a bad
  // entry is left out with one. Every fault is also logged.
  static TalentCatalogueTable Load(const std::string& path);
  static TalentCatalogueTable Read(const std::string& json, const std::string& source);
  // The default file's table, read once.
  static const TalentCatalogueTable& Default();
  // The special call of the default table's entry `code` (empty when it has none).
  static std::string SpecialCallOf(const std::string& code);
  // The kind's name in the file ("Talent", "Consumable", "Color", "Currency").
  static const char* KindName(ButtonType kind);
};
