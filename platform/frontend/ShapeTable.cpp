/*
 * Turns JSON text into a lookup from names to drawing styles. Load reads a file and passes its
 * text to Read, which checks the entries one by one, drops a bad one without losing the rest, and
 * sorts them into exact names and prefixes. Find and Knows strip a name with BaseName and try the
 * exact names before the prefixes. Find also remembers its answers in resolved_ as addresses
 * inside exact_ and patterns_, so those two must stay as Read left them once lookups begin.
 */
#include "platform/frontend/ShapeTable.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/GameData.h"
#include "platform/Log.h"
#include "platform/frontend/ShapeGeometry.h"
#include "platform/JsonDocuments.h"

namespace {
using nlohmann::json;

bool ReadColor(const json& value, Color& out) {
  if (!value.is_string()) return false;
  return Color::TryParseHtml(value.get<std::string>(), out);
}

// The art census: with SPACEGAME_DRAWN_NAMES set to a file, every name the drawing looks up
// is added to it once (a line each), so the pictures can be measured against what is drawn.
void NoteDrawnName(const std::string& name) {
  // The variable is read at the first call only; setting it later has no effect.
  static const char* path = std::getenv("SPACEGAME_DRAWN_NAMES");
  if (!path || !*path) return;
  std::ofstream out(path, std::ios::app);
  if (out) out << name << '\n';
}
}  // namespace

std::string ShapeTable::BaseName(const std::string& name) {
  static const std::string kClone = "(Clone)";
  std::string base = name;
  // Repeated suffixes all go, and only then the spaces: "Ship (Clone)(Clone)" becomes "Ship". The
  // size test keeps the unsigned subtraction from wrapping on names shorter than the suffix.
  while (base.size() >= kClone.size() && base.compare(base.size() - kClone.size(), kClone.size(), kClone) == 0)
    base.erase(base.size() - kClone.size());
  while (!base.empty() && base.back() == ' ') base.pop_back();
  return base;
}

std::string ShapeTable::DefaultPath() { return GameData::Path("shapes.json"); }

ShapeTable ShapeTable::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("shape table '", path, "' not found; everything is drawn as grey rectangles");
    return ShapeTable();
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Read(text.str(), path);
}

ShapeTable ShapeTable::Read(const std::string& text, const std::string& source) {
  ShapeTable table;
  // Set before the early returns below, so a table given up halfway still has this look for
  // unknown names.
  table.unknown_.color = Color(0.55f, 0.55f, 0.6f, 1);
  const JsonDocuments::Document document = JsonDocuments::Parse(text);
  const json& root = *document;
  if (!root.is_object()) {
    Log::Error("shape table '", source, "' is not a JSON object; everything is drawn as grey rectangles");
    return table;
  }
  // The contains test must come first: on a const json, operator[] with a missing key is
  // undefined.
  if (root.contains("background") && !ReadColor(root["background"], table.background_))
    Log::Warn("shape table '", source, "': background is not a colour");
  if (root.contains("sortingLayers") && root["sortingLayers"].is_array()) {
    // A list in the file replaces the built-in "Default" layer. If it leaves that name out,
    // SortingLayerIndex places "Default" after the listed layers when it is first asked for.
    table.layers_.clear();
    for (const json& layer : root["sortingLayers"])
      if (layer.is_string()) table.layers_.push_back(layer.get<std::string>());
  }
  // A missing list becomes a JSON null, so the one is_array test covers both a missing and a
  // wrongly typed value.
  const json& shapes = root.contains("shapes") ? root["shapes"] : json();
  if (!shapes.is_array()) {
    Log::Error("shape table '", source, "' has no \"shapes\" list");
    return table;
  }
  for (size_t i = 0; i < shapes.size(); ++i) {
    const json& entry = shapes[i];
    const std::string where = "shape table '" + source + "', entry " + std::to_string(i);
    // Empty names are refused here because name.back() below needs at least one character.
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        entry["name"].get<std::string>().empty()) {
      Log::Warn(where, " has no name; skipped");
      continue;
    }
    const std::string name = entry["name"].get<std::string>();
    ShapeStyle style;
    style.fromTable = true;
    if (entry.contains("shape")) {
      style.shape = entry["shape"].is_string() ? entry["shape"].get<std::string>() : "";
      // "mesh" is let through by name, as ShapeGeometry has no outline for it.
      if (style.shape != "mesh" && !ShapeGeometry::Exists(style.shape)) {
        Log::Warn(where, " ('", name, "'): unknown shape; the shapes are ", ShapeGeometry::Names(), "; skipped");
        continue;
      }
    }
    if (entry.contains("color") && !ReadColor(entry["color"], style.color)) {
      Log::Warn(where, " ('", name, "'): colour is not a colour; skipped");
      continue;
    }
    if (entry.contains("size")) {
      const json& size = entry["size"];
      if (size.is_number()) {
        // A single number means a square: 2 gives 2 by 2.
        style.size = {size.get<float>(), size.get<float>()};
      } else if (size.is_array() && size.size() == 2 && size[0].is_number() && size[1].is_number()) {
        style.size = {size[0].get<float>(), size[1].get<float>()};
      } else {
        Log::Warn(where, " ('", name, "'): size is neither a number nor [width, height]; skipped");
        continue;
      }
    }
    // From here on a value of the wrong type is passed over silently and the default stays, while
    // the entry is kept: an order of 1.5 is not an integer, so it remains 0.
    if (entry.contains("width") && entry["width"].is_number()) style.width = entry["width"].get<float>();
    if (entry.contains("fade") && entry["fade"].is_boolean()) style.fade = entry["fade"].get<bool>();
    if (entry.contains("gradient") && entry["gradient"].is_boolean()) style.gradient = entry["gradient"].get<bool>();
    if (entry.contains("layer") && entry["layer"].is_string()) style.layer = entry["layer"].get<std::string>();
    if (entry.contains("order") && entry["order"].is_number_integer()) style.order = entry["order"].get<int>();
    // Only a star at the end makes a pattern, stored without it: "Enemy*" becomes the prefix
    // "Enemy". A lone "*" becomes an empty prefix, which fits every name and sorts last, so it
    // serves as the fallback.
    if (name.back() == '*') {
      table.patterns_.emplace_back(name.substr(0, name.size() - 1), style);
    } else if (!table.exact_.emplace(name, style).second) {
      Log::Warn(where, ": '", name, "' is listed twice; the first entry is kept");
    }
  }
  // Longest first lets Find stop at the first fit, so "EnemyBoss*" wins over "Enemy*". The sort is
  // stable, so of two equal prefixes the one listed first wins.
  std::stable_sort(table.patterns_.begin(), table.patterns_.end(),
                   [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  return table;
}

const ShapeStyle& ShapeTable::Find(const std::string& name) const {
  // Unknown names are cached as null, so the table can be moved without dangling.
  if (auto cached = resolved_.find(name); cached != resolved_.end()) return cached->second ? *cached->second : unknown_;
  const std::string base = ShapeTable::BaseName(name);
  const ShapeStyle* style = nullptr;
  if (auto it = exact_.find(base); it != exact_.end()) style = &it->second;
  // Skipped when an exact entry was found. A base shorter than the prefix compares unequal, so it
  // needs no length test.
  for (size_t i = 0; !style && i < patterns_.size(); ++i)
    if (base.compare(0, patterns_[i].first.size(), patterns_[i].first) == 0) style = &patterns_[i].second;
  if (!style) {
    Log::Warn("shape table: no entry for '", base, "'; drawn as a grey rectangle");
  }
  NoteDrawnName(base);
  // The key is the name as asked for, suffix included, so a repeated lookup skips the stripping,
  // the search and the log. This writes to the table although Find is const, so calls from several
  // threads would need a lock.
  resolved_.emplace(name, style);
  return style ? *style : unknown_;
}

// Matches as Find does but leaves the cache and the list of drawn names alone. Any fitting prefix
// will do, so their order does not matter here.
bool ShapeTable::Knows(const std::string& name) const {
  const std::string base = ShapeTable::BaseName(name);
  if (exact_.count(base)) return true;
  for (const auto& [prefix, style] : patterns_)
    if (base.compare(0, prefix.size(), prefix) == 0) return true;
  return false;
}

int ShapeTable::SortingLayerIndex(const std::string& layer) const {
  auto it = std::find(layers_.begin(), layers_.end(), layer);
  if (it != layers_.end()) return static_cast<int>(it - layers_.begin());
  // Layers are only ever appended here, so an index already given out stays valid. With just
  // "Default" known, a first "Front" gets 1 and keeps it.
  layers_.push_back(layer);
  return static_cast<int>(layers_.size()) - 1;
}
