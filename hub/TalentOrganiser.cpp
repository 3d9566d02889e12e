#include "hub/TalentOrganiser.h"

#include "core/SavableManager.h"
#include "hub/TalentCatalogueFile.h"

// Until the catalogue exists there is no skin entry to count.
int TalentOrganiser::NumberOfShipUnlocked() { return 0; }

std::string TalentOrganiser::LevelText(int level) {
  std::string text = std::to_string(level);
  if (text.size() == 1) text = "0" + text;
  return text.substr(0, 2);
}

void TalentOrganiser::CreateStringFromButtonParameters() {
  const TalentCatalogueTable& table = TalentCatalogueFile::Default();
  std::string talents;
  for (const CatalogueLevel& entry : table.talents) talents += entry.code + LevelText(entry.level);
  std::string colors;
  for (const CatalogueLevel& entry : table.colors) colors += entry.code + LevelText(entry.level);
  SavableManager::SetStringTalentTree(talents);
  SavableManager::SetStringColorSelect(colors);
}
