/*
 * Reads two lists from the same JSON file through one shared reader. ReadList parses the text,
 * checks the list and the names, and leaves the numbers to a function passed in by Read or
 * ReadShots. Find and FindShot each keep a table of their own, loaded on the first call and kept
 * until the program ends, so later changes to the file are not seen.
 */
#include "content/WeaponTableFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/GameData.h"
#include "platform/Log.h"
#include "platform/JsonDocuments.h"

namespace {
constexpr const char kFileName[] = "weapons.json";
// The turrets fire nothing without it.
const GameData::Required kWeaponTable(kFileName);

// Writes the result only on success; on failure the caller's value is untouched and the caller is
// expected to drop the entry.
bool Number(const nlohmann::json& entry, const char* key, bool mayBeZero, float& out, const std::string& where) {
  const auto it = entry.find(key);
  // The comparison is made after conversion to float, the type that is stored. An angle of 0
  // passes and a rate of 0 does not; a rate of 1e-50 also fails, since it becomes 0 as a float.
  const bool ok = it != entry.end() && it->is_number() && (mayBeZero ? it->get<float>() >= 0 : it->get<float>() > 0);
  if (!ok) {
    Log::Warn(where, ": \"", key, "\" must be a number", mayBeZero ? " of 0 or more" : " above 0", "; the entry is skipped");
    return false;
  }
  out = it->get<float>();
  return true;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("weapon table '", path, "' not found; the turrets' streams stay silent");
    // Empty text is not a JSON object, so ReadList adds its own diagnostic and returns no entries.
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The named entries of the list `key`, each filled and checked by `fill`; none (with a
// diagnostic ending in `without`) when the list is missing.
template <class Entry, class Fill>
std::vector<Entry> ReadList(const std::string& json, const std::string& source, const char* key, const char* without,
                            Fill fill) {
  std::vector<Entry> out;
  const JsonDocuments::Document document = JsonDocuments::Parse(json);
  const nlohmann::json& root = *document;
  const auto list = root.is_object() ? root.find(key) : root.end();
  if (root.is_discarded() || !root.is_object() || list == root.end() || !list->is_array()) {
    Log::Error(source, ": no \"", key, "\" list; ", without);
    return out;
  }
  for (const nlohmann::json& entry : *list) {
    const auto name = entry.is_object() ? entry.find("name") : entry.end();
    // An entry that is not an object was given its end iterator above, so the first test catches
    // it along with a missing name.
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
      Log::Warn(source, ": an entry of \"", key, "\" without a name is skipped");
      continue;
    }
    // A fresh entry is made each time round, so no number carries over from the one before. A
    // partly filled entry is dropped when the fill fails. Names are not compared: a repeated one
    // is stored twice, and the lookups return the first.
    Entry e;
    e.name = name->get<std::string>();
    if (fill(entry, source + " '" + e.name + "'", e)) out.push_back(e);
  }
  return out;
}
}  // namespace

std::string WeaponTableFile::DefaultPath() { return GameData::Path(kFileName); }

std::vector<WeaponStream> WeaponTableFile::Load(const std::string& path) { return Read(ReadText(path), path); }

std::vector<WeaponStream> WeaponTableFile::Read(const std::string& json, const std::string& source) {
  return ReadList<WeaponStream>(json, source, "streams", "the turrets' streams stay silent",
                                [](const nlohmann::json& entry, const std::string& where, WeaponStream& s) {
                                  // The chain stops at the first bad number, so an entry with
                                  // several gives one warning, for the earliest in this order.
                                  return Number(entry, "rate", false, s.rate, where) &&
                                         Number(entry, "speed", false, s.speed, where) &&
                                         Number(entry, "lifetime", false, s.lifetime, where) &&
                                         Number(entry, "size", false, s.size, where) &&
                                         Number(entry, "angle", true, s.angle, where);
                                });
}

WeaponStream WeaponTableFile::Find(const std::string& name) {
  // The static is initialised once, on the first call, even if several threads arrive together. A
  // failed load is kept too: the table stays empty and is not tried again.
  static const std::vector<WeaponStream> table = Load(DefaultPath());
  for (const WeaponStream& s : table)
    if (s.name == name) return s;
  Log::Error("weapon table: no stream '", name, "'; it fires nothing");
  WeaponStream silent;
  silent.name = name;
  // The rate stays 0, which is what silences the stream; the other values are set to 1 so that
  // they are positive, as the reader demands of table entries.
  silent.speed = silent.lifetime = silent.size = 1;
  return silent;
}

std::vector<WeaponShot> WeaponTableFile::ReadShots(const std::string& json, const std::string& source) {
  return ReadList<WeaponShot>(json, source, "shots", "the shots keep their default numbers",
                              [](const nlohmann::json& entry, const std::string& where, WeaponShot& s) {
                                // An inertia of 0 is accepted here because it has a meaning of its
                                // own, while a mass or radius of 0 rejects the entry.
                                return Number(entry, "mass", false, s.mass, where) &&
                                       Number(entry, "radius", false, s.radius, where) &&
                                       Number(entry, "inertia", true, s.inertia, where);
                              });
}

WeaponShot WeaponTableFile::FindShot(const std::string& name) {
  // This table is separate from the one in Find, so a program that uses both opens and parses the
  // file twice.
  static const std::vector<WeaponShot> table = ReadShots(ReadText(DefaultPath()), DefaultPath());
  for (const WeaponShot& s : table)
    if (s.name == name) return s;
  Log::Error("weapon table: no shot '", name, "'; it keeps the default numbers");
  // The fallback has mass 1, radius 0.25 and inertia 0, so the shot can still be built.
  WeaponShot fallback;
  fallback.name = name;
  return fallback;
}
