#include "content/WeaponTableFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/GameData.h"
#include "platform/Log.h"

namespace {
constexpr const char kFileName[] = "weapons.json";
// The turrets fire nothing without it.
const GameData::Required kWeaponTable(kFileName);

bool Number(const nlohmann::json& entry, const char* key, bool mayBeZero, float& out, const std::string& where) {
  const auto it = entry.find(key);
  const bool ok = it != entry.end() && it->is_number() && (mayBeZero ? it->get<float>() >= 0 : it->get<float>() > 0);
  if (!ok) {
    Log::Warn(where, ": \"", key, "\" must be a number", mayBeZero ? " of 0 or more" : " above 0", "; the stream is skipped");
    return false;
  }
  out = it->get<float>();
  return true;
}
}  // namespace

std::string WeaponTableFile::DefaultPath() { return GameData::Path(kFileName); }

std::vector<WeaponStream> WeaponTableFile::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("weapon table '", path, "' not found; the turrets' streams stay silent");
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Read(text.str(), path);
}

std::vector<WeaponStream> WeaponTableFile::Read(const std::string& json, const std::string& source) {
  std::vector<WeaponStream> streams;
  const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  const auto list = root.is_object() ? root.find("streams") : root.end();
  if (root.is_discarded() || !root.is_object() || list == root.end() || !list->is_array()) {
    Log::Error(source, ": no \"streams\" list; the turrets' streams stay silent");
    return streams;
  }
  for (const nlohmann::json& entry : *list) {
    const auto name = entry.is_object() ? entry.find("name") : entry.end();
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
      Log::Warn(source, ": a stream without a name is skipped");
      continue;
    }
    WeaponStream s;
    s.name = name->get<std::string>();
    const std::string where = source + " '" + s.name + "'";
    if (Number(entry, "rate", false, s.rate, where) && Number(entry, "speed", false, s.speed, where) &&
        Number(entry, "lifetime", false, s.lifetime, where) && Number(entry, "size", false, s.size, where) &&
        Number(entry, "angle", true, s.angle, where))
      streams.push_back(s);
  }
  return streams;
}

WeaponStream WeaponTableFile::Find(const std::string& name) {
  static const std::vector<WeaponStream> table = Load(DefaultPath());
  for (const WeaponStream& s : table)
    if (s.name == name) return s;
  Log::Error("weapon table: no stream '", name, "'; it fires nothing");
  WeaponStream silent;
  silent.name = name;
  silent.speed = silent.lifetime = silent.size = 1;
  return silent;
}
