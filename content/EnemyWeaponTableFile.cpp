/*
 * Turns the JSON list of weapon numbers into a map from template name to named floats and answers
 * single lookups from it. Number loads the table on its first call through LoadGameTable, which
 * hands the file's text to Read. Read works on text alone, so it can also be given JSON that is
 * not on disk. Bad data never stops the caller: it is logged and the number becomes 0.
 */
#include "content/EnemyWeaponTableFile.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/GameData.h"
#include "platform/Log.h"
#include "platform/JsonDocuments.h"

namespace {
// The enemies shoot nothing without it.
const GameData::Required kEnemyWeaponTable(EnemyWeaponTableFile::kFile);

std::map<std::string, EnemyWeaponTableFile::Numbers> LoadGameTable() {
  const std::string path = GameData::Path(EnemyWeaponTableFile::kFile);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("enemy weapon table '", path, "' not found; enemy weapons take 0 for every number");
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return EnemyWeaponTableFile::Read(text.str(), path);
}
}  // namespace

std::map<std::string, EnemyWeaponTableFile::Numbers> EnemyWeaponTableFile::Read(const std::string& json,
                                                                                 const std::string& source) {
  std::map<std::string, Numbers> table;
  const JsonDocuments::Document document = JsonDocuments::Parse(json);
  const nlohmann::json& root = *document;
  // find is called on an object only; otherwise the end iterator stands for "no list", so the test
  // below covers unparsable text too.
  const auto list = root.is_object() ? root.find("weapons") : root.end();
  if (root.is_discarded() || !root.is_object() || list == root.end() || !list->is_array()) {
    Log::Error(source, ": no \"weapons\" list");
    return table;
  }
  for (const nlohmann::json& entry : *list) {
    const auto name = entry.is_object() ? entry.find("name") : entry.end();
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
      Log::Warn(source, ": an entry without a name is skipped");
      continue;
    }
    // A name given twice shares one map entry: the numbers merge, and a later value replaces an
    // earlier one of the same key.
    Numbers& numbers = table[name->get<std::string>()];
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      if (it.key() == "name") continue;
      // The order matters: get<double> throws on a string or an object, so is_number must come
      // first.
      const bool ok = it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0;
      if (!ok) {
        Log::Warn(source, " '", name->get<std::string>(), "': \"", it.key(), "\" must be a number of 0 or more; it is dropped");
        continue;
      }
      numbers[it.key()] = it->get<float>();
    }
  }
  return table;
}

float EnemyWeaponTableFile::Number(const std::string& name, const std::string& key) {
  // Loaded once per process; after a failed load the table stays empty and each lookup logs and
  // gives 0.
  static const std::map<std::string, Numbers> table = LoadGameTable();
  const auto entry = table.find(name);
  if (entry != table.end()) {
    const auto value = entry->second.find(key);
    if (value != entry->second.end()) return value->second;
  }
  Log::Error("enemy weapon table: no \"", key, "\" for '", name, "'; 0 is used");
  return 0;
}
