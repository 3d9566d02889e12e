/*
 * Turns the drones' JSON table into plain numbers, recording what is wrong with the data instead
 * of stopping at it. Read walks the drone list, then fetches the four rest lists through
 * RestTable, and both send faults to the DataTable they are given. Default keeps one such result
 * for the whole run, and Find searches it by name.
 */
#include "content/DroneTableFile.h"

#include <cmath>

#include "content/DataTable.h"
#include "platform/GameData.h"
#include "platform/Log.h"

namespace {
constexpr const char kFileName[] = "drones.json";
// The drones have no numbers without it.
const GameData::Required kDroneTable(kFileName);

// NaN and infinity fail whichever bound applies, so the NAN that Read passes to Float is refused
// here if it comes back. A drag of 0 passes because mayBeZero is set for it, while a radius of 0
// is a fault.
bool Checked(DataTable& table, const std::string& entry, const char* key, float value, bool mayBeZero) {
  if (std::isfinite(value) && (mayBeZero ? value >= 0 : value > 0)) return true;
  table.Fault(entry, std::string("\"") + key + "\" must be a number" + (mayBeZero ? " of 0 or more" : " above 0"));
  return false;
}

std::vector<Vector2> RestTable(DataTable& table, const nlohmann::json& tables, const char* key) {
  std::vector<Vector2> out;
  const auto list = tables.is_object() ? tables.find(key) : tables.end();
  if (list == tables.end() || !list->is_array()) {
    table.Fault(std::string("restPositions.") + key, "there is no such list");
    return out;
  }
  for (const nlohmann::json& pair : *list) {
    const bool ok = pair.is_array() && pair.size() == 2 && pair[0].is_number() && pair[1].is_number() &&
                    std::isfinite(pair[0].get<float>()) && std::isfinite(pair[1].get<float>());
    if (!ok) {
      table.Fault(std::string("restPositions.") + key + " entry " + std::to_string(out.size()),
                  "it is not two numbers; it is left out");
      continue;
    }
    out.emplace_back(pair[0].get<float>(), pair[1].get<float>());
  }
  // Counted after the bad pairs are dropped: 12 entries with one malformed leave 11 and raise this
  // fault as well, yet the 11 are still returned.
  if (out.size() < DroneTableFile::kMinRestEntries)
    table.Fault(std::string("restPositions.") + key,
                "it has " + std::to_string(out.size()) + " entries, fewer than " +
                    std::to_string(DroneTableFile::kMinRestEntries));
  return out;
}
}  // namespace

DroneTableFile::Table DroneTableFile::Read(DataTable& table) {
  Table out;
  for (const nlohmann::json& entry : table.List("drones")) {
    DroneNumbers d;
    d.name = table.Text(entry, "name", "a drone", "", true);
    if (d.name.empty()) continue;
    const std::string where = "drone '" + d.name + "'";
    d.radius = table.Float(entry, "radius", where, NAN);
    d.timerMainAction = table.Float(entry, "timerMainAction", where, NAN);
    d.magnetismPower = table.Float(entry, "magnetismPower", where, NAN);
    d.drag = table.Float(entry, "drag", where, NAN);
    // The single & runs all four checks even after one fails, so a drone with a bad radius and a
    // bad drag has both reported; && would stop at the first.
    const bool ok = Checked(table, where, "radius", d.radius, false) &
                    Checked(table, where, "timerMainAction", d.timerMainAction, false) &
                    Checked(table, where, "magnetismPower", d.magnetismPower, true) &
                    Checked(table, where, "drag", d.drag, true);
    if (ok) out.drones.push_back(d);
  }
  const nlohmann::json& root = table.root();
  const auto tables = root.is_object() ? root.find("restPositions") : root.end();
  // Without restPositions the four calls below search this empty object, so each list is reported
  // missing by its own name.
  const nlohmann::json none = nlohmann::json::object();
  const nlohmann::json& rest = tables != root.end() ? *tables : none;
  out.DroneAttackPosition = RestTable(table, rest, "DroneAttackPosition");
  out.DroneShieldPosition = RestTable(table, rest, "DroneShieldPosition");
  out.DroneAttackPositionIdle = RestTable(table, rest, "DroneAttackPositionIdle");
  out.DroneShieldPositionIdle = RestTable(table, rest, "DroneShieldPositionIdle");
  return out;
}

const DroneTableFile::Table& DroneTableFile::Default() {
  static const Table table = [] {
    DataTable file(kFileName);
    Table read = Read(file);
    for (const std::string& fault : file.faults()) Log::Error(fault);
    return read;
  }();
  return table;
}

// Returns a copy, and with duplicate names the first entry wins. A miss gives the struct's
// defaults under the asked name: radius 1, pause 1, no pull and no drag.
DroneNumbers DroneTableFile::Find(const std::string& name) {
  for (const DroneNumbers& d : Default().drones)
    if (d.name == name) return d;
  Log::Error("drone table: no drone '", name, "'; it keeps the default numbers");
  DroneNumbers fallback;
  fallback.name = name;
  return fallback;
}
