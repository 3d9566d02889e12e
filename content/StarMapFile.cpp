/*
 * Reads the star map table into a StarMapLayout and checks it on the way. Problems are added to
 * the table as faults and reading goes on, so one pass reports as many as it can and the caller
 * still gets the usable part. Zones and buttons come first, then the prerequisites are checked
 * against the names collected, and the daily button last.
 */
#include "content/StarMapFile.h"

#include <set>

#include "platform/GameData.h"

namespace {
const GameData::Required kStarMapTable(StarMapFile::kFile);

StarMapButtonEntry ReadButton(DataTable& t, const nlohmann::json& e, const std::string& where) {
  StarMapButtonEntry b;
  b.missionName = t.Text(e, "missionName", where, "", true);
  b.x = t.Float(e, "x", where, 0);
  b.y = t.Float(e, "y", where, 0);
  b.related = t.Texts(e, "related", where);
  b.clickableWhileLock = t.Bool(e, "clickableWhileLock", where, false);
  b.codeLineForLocked = t.Text(e, "codeLineForLocked", where);
  return b;
}
}  // namespace

StarMapLayout StarMapFile::Read(DataTable& t) {
  StarMapLayout layout;
  if (!t.root().is_object()) {
    // A table that already has a fault gets no second one for the same cause.
    if (t.ok()) t.Fault("the file", "it is not an object");
    return layout;
  }
  layout.width = t.Float(t.root(), "width", "the map", 0);
  layout.height = t.Float(t.root(), "height", "the map", 0);
  // Written as "not above 0" so that a NaN would be refused too.
  if (!(layout.width > 0) || !(layout.height > 0)) t.Fault("the map", "\"width\" and \"height\" must be above 0");
  int index = 0;
  for (const nlohmann::json& z : t.List("zones")) {
    // The index also counts entries that are skipped, so "zone 2" is the third entry of the list
    // in the file.
    const std::string where = "zone " + std::to_string(index++);
    if (!z.is_object()) {
      t.Fault(where, "it is not an object");
      continue;
    }
    layout.zones.push_back({t.Int(z, "zone", where, 0), t.Float(z, "x", where, 0), t.Float(z, "width", where, 0)});
  }
  std::set<std::string> names;
  index = 0;
  for (const nlohmann::json& e : t.List("buttons")) {
    const std::string where = "button " + std::to_string(index++);
    if (!e.is_object()) {
      t.Fault(where, "it is not an object");
      continue;
    }
    StarMapButtonEntry b = ReadButton(t, e, where);
    if (b.missionName.empty()) continue;
    // insert reports false for a name already present: the first button of a mission stays and
    // later ones are dropped.
    if (!names.insert(b.missionName).second) {
      t.Fault(where, "a button of the mission '" + b.missionName + "' is already on the map");
      continue;
    }
    layout.buttons.push_back(std::move(b));
  }
  // Runs once all names are known, so a prerequisite may stand later in the list. An unknown one
  // is reported but left in related.
  for (const StarMapButtonEntry& b : layout.buttons)
    for (const std::string& r : b.related)
      if (!names.count(r)) t.Fault("button '" + b.missionName + "'", "its prerequisite '" + r + "' is no button of the map");
  if (!t.root().contains("daily") || !t.root()["daily"].is_object()) {
    t.Fault("the map", "there is no \"daily\" button");
  } else {
    layout.daily = ReadButton(t, t.root()["daily"], "the daily button");
    // A clash is only reported; the daily button stays in the layout.
    if (names.count(layout.daily.missionName))
      t.Fault("the daily button", "its mission '" + layout.daily.missionName + "' has a button of its own");
  }
  return layout;
}
