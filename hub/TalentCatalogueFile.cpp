#include "hub/TalentCatalogueFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/GameData.h"
#include "platform/Log.h"

namespace {
constexpr const char kFileName[] = "talents.json";
// Without it a new player starts with no talents: no life, no damage.
const GameData::Required kTalentTable(kFileName);

void ReadList(const nlohmann::json& root, const char* key, size_t codeLength, const std::string& source,
              std::vector<CatalogueLevel>& out) {
  const auto list = root.find(key);
  if (list == root.end() || !list->is_array()) {
    Log::Error(source, ": no \"", key, "\" list");
    return;
  }
  for (const nlohmann::json& entry : *list) {
    const auto code = entry.is_object() ? entry.find("code") : entry.end();
    const auto level = entry.is_object() ? entry.find("level") : entry.end();
    const bool codeOk = code != entry.end() && code->is_string() && code->get<std::string>().size() == codeLength;
    const bool levelOk = level != entry.end() && level->is_number_integer() && level->get<int>() >= 0 &&
                         level->get<int>() <= 99;
    if (!codeOk || !levelOk) {
      Log::Warn(source, ": \"", key, "\" entry ", entry.dump(), " skipped: a code needs ", codeLength,
                " characters and a level 0 to 99");
      continue;
    }
    out.push_back({code->get<std::string>(), level->get<int>()});
  }
}
}  // namespace

std::string TalentCatalogueFile::DefaultPath() { return GameData::Path(kFileName); }

TalentCatalogueTable TalentCatalogueFile::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("talent table '", path, "' not found; a new player's talent string stays empty");
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Read(text.str(), path);
}

TalentCatalogueTable TalentCatalogueFile::Read(const std::string& json, const std::string& source) {
  TalentCatalogueTable table;
  const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Log::Error(source, ": not a JSON object; a new player's talent string stays empty");
    return table;
  }
  ReadList(root, "talents", 4, source, table.talents);
  ReadList(root, "colors", 6, source, table.colors);
  return table;
}

const TalentCatalogueTable& TalentCatalogueFile::Default() {
  static const TalentCatalogueTable table = Load(DefaultPath());
  return table;
}

std::string TalentCatalogueFile::SpecialCallOf(const std::string& code) {
  // The elite entries rebuild the run's elite list.
  return code.size() == 4 && code.compare(0, 3, "EL0") == 0 ? "EliteListRefresh" : "";
}
