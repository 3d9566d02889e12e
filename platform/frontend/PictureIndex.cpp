// The pictures' index: which picture each name draws, read from the art folder without
// opening a picture, so the start-up check can run where nothing is drawn.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/GameData.h"
#include "platform/Log.h"
#include "platform/frontend/PictureSet.h"
#include "platform/frontend/ShapeTable.h"

std::string PictureSet::DefaultFolder() { return GameData::Path("art"); }

// Rebuilds the whole index. The resolved names must go with the files, since they hold pointers
// into files_.
void PictureSet::Index(const std::string& folder) {
  files_.clear();
  aliases_.clear();
  families_.clear();
  resolved_.clear();
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_directory(folder, error)) return;
  std::vector<fs::path> found;
  // An error while advancing ends the walk without throwing; the pictures found so far are still
  // listed.
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file(error) && it->path().extension() == ".svg") found.push_back(it->path());
  // Directory order is unspecified, so sorting makes the first of two equal names the same one on
  // every run.
  std::sort(found.begin(), found.end());
  for (const fs::path& path : found) {
    // "art/enemies/Wasp.svg" is the name "Wasp" in the family "enemies". Names are unique across
    // all families, not within one.
    const std::string name = path.stem().string();
    const std::string family = path.parent_path().filename().string();
    // emplace leaves an existing entry alone, so files_[name] in the warning is still the first
    // path, and the duplicate stays out of families_ too.
    if (!files_.emplace(name, path.string()).second) {
      Log::Warn("pictures: '", name, "' is drawn twice ('", files_[name], "' and '", path.string(),
                "'); the first is used");
      continue;
    }
    families_[family][name] = path.string();
  }
  std::ifstream in(fs::path(folder) / "aliases.json", std::ios::binary);
  if (!in) return;
  std::ostringstream text;
  text << in.rdbuf();
  // Parsing without exceptions: broken JSON yields a discarded value, which is no object and so
  // ends in the warning below.
  const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
  if (!root.is_object() || !root.contains("aliases") || !root["aliases"].is_object()) {
    Log::Warn("pictures: '", (fs::path(folder) / "aliases.json").string(), "' has no \"aliases\" object; ignored");
    return;
  }
  // The JSON object iterates in key order, not file order, so a prefix is tried before any longer
  // one that begins with it.
  for (const auto& [prefix, target] : root["aliases"].items())
    if (target.is_string()) aliases_.emplace_back(prefix, target.get<std::string>());
}

// A name's own picture wins over an alias, and misses are cached as null too. The pointer leads
// into files_ and holds until the next Index.
const std::string* PictureSet::FileOf(const std::string& name) const {
  if (auto cached = resolved_.find(name); cached != resolved_.end()) return cached->second;
  const std::string base = ShapeTable::BaseName(name);
  const std::string* file = nullptr;
  if (auto it = files_.find(base); it != files_.end()) file = &it->second;
  // With "HangarShip_" -> "Hull_", "HangarShip_3" looks for "Hull_3". If that has no picture the
  // next alias is tried; the swapped name is not aliased again.
  for (size_t i = 0; !file && i < aliases_.size(); ++i) {
    const auto& [prefix, target] = aliases_[i];
    if (base.compare(0, prefix.size(), prefix) != 0) continue;
    if (auto it = files_.find(target + base.substr(prefix.size())); it != files_.end()) file = &it->second;
  }
  resolved_.emplace(name, file);
  return file;
}

std::vector<std::string> PictureSet::CheckUsed(const std::string& used, const ShapeTable& table) const {
  std::vector<std::string> faults;
  std::ifstream in(used, std::ios::binary);
  if (!in) return faults;
  std::string line;
  // Blank and comment lines are counted too, so the number matches the line in the file.
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    std::string family, name;
    if (!(words >> family) || family[0] == '#') continue;
    const std::string where = "'" + used + "', line " + std::to_string(number);
    if (!(words >> name)) {
      faults.push_back(where + ": \"" + family + "\" names no picture (a line is \"<family> <Name>\")");
      continue;
    }
    if (!FileOf(name) && !table.Knows(name))
      faults.push_back(where + ": '" + name + "' has neither a picture in the art folder nor a shape in the shape table");
  }
  return faults;
}

int PictureSet::Step(float pixels) {
  // Steps of a quarter more: drawn at most a fifth smaller than rasterised.
  int step = 8;
  while (step < pixels && step < kLargest) step = std::min(kLargest, std::max(step + 1, step * 5 / 4));
  return step;
}
