#include "content/GameDataCheckTables.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

#include "content/BoardsContent.h"
#include "content/DataTable.h"
#include "content/DroneTableFile.h"
#include "content/EnemyWeaponTableFile.h"
#include "content/FormationContent.h"
#include "content/LevelContent.h"
#include "content/LinksContent.h"
#include "content/RankingBoardContent.h"
#include "content/SoundTableFile.h"
#include "content/TextTableFile.h"
#include "content/WeaponTableFile.h"
#include "core/TextManager.h"
#include "hub/TalentCatalogueFile.h"
#include "platform/GameData.h"
#include "platform/Log.h"
#include "platform/animation/AnimationJsonReader.h"
#include "platform/frontend/ShapeTable.h"
#include "run/BiomeScript.h"

namespace {

constexpr const char* kShapesFile = "shapes.json";

// What the table's own reader says of it: every warning or error it logs is a fault, since the
// reader then leaves something out or falls back to a default.
// Gives how many lines the reader logged.
size_t ReaderFaults(DataTable& t, const std::function<void(const std::string& source)>& read) {
  Log::BeginCapture();
  read("the table");
  const std::vector<LogLine> lines = Log::EndCapture();
  for (const LogLine& line : lines)
    if (line.level != LogLevel::Info) t.Fault("read", line.text);
  return lines.size();
}

// Where a value sits in a table ("the table.streams[2].name"), put into words only for a fault:
// each level is a link to the one above it, on the stack of the walk.
struct Where {
  const Where* up = nullptr;
  const char* root = nullptr;      // the top: its words
  const std::string* key = nullptr;  // else a member of an object
  size_t index = 0;                // or an entry of a list
  std::string Text() const {
    if (!up) return root;
    return up->Text() + (key ? "." + *key : "[" + std::to_string(index) + "]");
  }
};

// The keys of names that the game looks things up by.
bool IsNameKey(const std::string& key) {
  static constexpr std::string_view kNameKeys[] = {"name",  "code",       "patternName", "scene",   "patternAnimator",
                                                   "patternAnimatorMirrored", "enemyModel", "clip", "function"};
  for (std::string_view k : kNameKeys)
    if (key == k) return true;
  return false;
}

// Names that the game looks things up by, and every other text, within their lengths.
void CheckLengths(DataTable& t, const nlohmann::json& value, const Where& where) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (it->is_string()) {
        const size_t limit = IsNameKey(it.key()) ? GameDataCheck::kMaxNameLength : GameDataCheck::kMaxTextLength;
        if (it->get_ref<const std::string&>().size() > limit)
          t.Fault(where.Text(), "\"" + it.key() + "\" is longer than " + std::to_string(limit) + " characters");
      } else if (it->is_object() || it->is_array()) {
        CheckLengths(t, *it, Where{&where, nullptr, &it.key()});
      }
    }
  } else if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) {
      const nlohmann::json& v = value[i];
      if (v.is_string() && v.get_ref<const std::string&>().size() > GameDataCheck::kMaxTextLength)
        t.Fault(where.Text(), "entry " + std::to_string(i) + " is longer than " +
                                  std::to_string(GameDataCheck::kMaxTextLength) + " characters");
      else if (v.is_object() || v.is_array())
        CheckLengths(t, v, Where{&where, nullptr, nullptr, i});
    }
  }
}

// The list `key` must hold at least one entry, each an object with a distinct name `nameKey`.
void NamedList(DataTable& t, const char* key, const char* nameKey, bool mayBeEmpty = false) {
  const nlohmann::json& list = t.List(key);
  if (list.empty() && !mayBeEmpty && t.root().contains(key)) t.Fault(std::string("\"") + key + "\"", "the list is empty");
  std::set<std::string> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& e = list[i];
    std::string where = std::string("\"") + key + "\" entry " + std::to_string(i);
    const auto name = e.is_object() ? e.find(nameKey) : e.end();
    if (name == e.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
      t.Fault(where, std::string("it has no \"") + nameKey + "\"");
      continue;
    }
    where += " '" + name->get<std::string>() + "'";
    if (!seen.insert(name->get<std::string>()).second) t.Fault(where, "an earlier entry has the same name");
  }
}

void Weapons(DataTable& t, const std::string& text) {
  NamedList(t, "streams", "name");
  NamedList(t, "shots", "name");
  ReaderFaults(t, [&](const std::string& s) {
    WeaponTableFile::Read(text, s);
    WeaponTableFile::ReadShots(text, s);
  });
}

// The catalogue's reader reports its own faults at start; an empty list is one more.
void Catalogue(DataTable& t, const std::string&) { NamedList(t, "entries", "code"); }

void Formations(DataTable& t, const std::string&) {
  NamedList(t, "formations", "patternName");
  std::set<std::string> read;
  for (const Pattern& p : FormationContent::Read(t)) read.insert(p.patternName);
  for (const std::string& name : FormationContent::FormationNames())
    if (!read.count(name)) t.Fault("\"formations\"", "the formation '" + name + "' is missing");
}

void Drones(DataTable& t, const std::string&) {
  NamedList(t, "drones", "name");
  DroneTableFile::Read(t);
}

void EnemyWeapons(DataTable& t, const std::string& text) {
  NamedList(t, "weapons", "name");
  ReaderFaults(t, [&](const std::string& s) { EnemyWeaponTableFile::Read(text, s); });
  // The run objects every biome places: their numbers must be there and within bounds.
  LogCapture quiet;
  const auto table = EnemyWeaponTableFile::Read(text, "the table");
  struct Bound { const char* name; const char* key; float least, most; bool whole; };
  static const Bound kBounds[] = {
      {"ShootableWeapon", "life", 1, 100000, false}, {"ShootableWeapon", "radius", 0.05f, 5, false},
      {"ShootableWeapon", "touchRadius", 0.05f, 5, false}, {"ShootableWeapon", "perBiome", 0, 12, true},
      {"DebrisA", "value", 1, 9999, true}, {"DebrisA", "initValue", 0, 9999, true}, {"DebrisA", "touchAbsorb", 1, 9999, true},
      {"DebrisA", "radius", 0.05f, 5, false}, {"DebrisA", "perBiome", 0, 12, true},
      {"DebrisB", "value", 1, 9999, true}, {"DebrisB", "initValue", 0, 9999, true}, {"DebrisB", "touchAbsorb", 1, 9999, true},
      {"DebrisB", "radius", 0.05f, 5, false}, {"DebrisB", "perBiome", 0, 12, true}};
  for (const Bound& b : kBounds) {
    const auto entry = table.find(b.name);
    const auto value = entry == table.end() ? nullptr : &entry->second;
    const auto it = value ? value->find(b.key) : EnemyWeaponTableFile::Numbers::const_iterator{};
    const std::string where = std::string("'") + b.name + "'";
    if (!value || it == value->end()) {
      t.Fault(where, std::string("\"") + b.key + "\" is missing");
      continue;
    }
    const float v = it->second;
    if (v < b.least || v > b.most || (b.whole && v != static_cast<float>(static_cast<int>(v)))) {
      std::ostringstream bounds;
      bounds << "\"" << b.key << "\" is " << (b.whole ? "a whole number " : "") << "from " << b.least << " to " << b.most;
      t.Fault(where, bounds.str());
    }
  }
}

void Environments(DataTable& t, const std::string&) {
  NamedList(t, "environments", "scene");
  int index = 0;
  for (const nlohmann::json& e : t.List("environments")) {
    if (!e.is_object()) continue;
    const std::string scene = t.Text(e, "scene", "environment", {});
    const std::string where = "environment " + std::to_string(index++) + " '" + scene + "'";
    bool known = false;
    for (int i = 1; i < BiomeScript::kBiomeEnumCount; ++i)
      known = known || BiomeScript::GetSceneNameFromEnum(static_cast<BiomeScript::BiomeEnum>(i)) == scene;
    if (!known) t.Fault(where, "\"scene\" is no environment scene");
    for (const char* key : {"water", "back", "back2"}) {
      const auto it = e.find(key);
      if (it == e.end()) continue;
      bool ok = it->is_array() && it->size() == 4;
      for (size_t i = 0; ok && i < 4; ++i) ok = (*it)[i].is_number() && (i == 3 || ((*it)[i] >= 0 && (*it)[i] <= 1));
      if (!ok) t.Fault(where, std::string("\"") + key + "\" is not a colour (r, g, b from 0 to 1) and a depth");
    }
  }
}

void Sounds(DataTable& t, const std::string& text) {
  NamedList(t, "sounds", "name");
  ReaderFaults(t, [&](const std::string& s) { SoundTableFile::Read(text, s); });
}

// The table as read is left in `kept` when its reader said nothing of it: the art census then
// checks against it rather than reading the file again.
void ReadShapes(DataTable& t, const std::string& text, std::optional<ShapeTable>* kept) {
  NamedList(t, "shapes", "name");
  std::optional<ShapeTable> read;
  if (ReaderFaults(t, [&](const std::string& s) { read = ShapeTable::Read(text, s); }) == 0 && kept)
    *kept = std::move(read);
}
void Shapes(DataTable& t, const std::string& text) { ReadShapes(t, text, nullptr); }

void Texts(DataTable& t, const std::string& text) {
  NamedList(t, "texts", "code");
  ReaderFaults(t, [&](const std::string& s) {
    TextManager into;
    TextTableFile::Read(text, s, into);
  });
}

// Every animation file serves objects of the game with its controllers and the clips they play.
// What it holds is left in `contents` for the check of the files against each other.
void Animation(DataTable& t, const std::string& text, AnimationFileContents& contents) {
  ReaderFaults(t, [&](const std::string& s) {
    AnimationJsonReader::Read(text, s, contents);
    if (contents.clips.empty()) Log::Error(s, ": it holds no clip");
    if (contents.controllers.empty()) Log::Error(s, ": it holds no controller");
  });
}

// The hub's boards and links, read as the hub reads them.
void Challenges(DataTable& t, const std::string&) { BoardsContent::CheckChallenges(t); }
void Leaderboard(DataTable& t, const std::string&) { RankingBoardContent::CheckTable(t); }
void Links(DataTable& t, const std::string&) { LinksContent::Read(t); }

using Checker = void (*)(DataTable&, const std::string&);
const std::map<std::string, Checker>& Checkers() {
  static const std::map<std::string, Checker> checkers = {
      {"weapons.json", Weapons},         {TalentCatalogueFile::kFile, Catalogue}, {"formations.json", Formations},
      {"drones.json", Drones},           {"enemy_weapons.json", EnemyWeapons},
      {LevelContent::kEnvironmentFile, Environments},
      {"sounds.json", Sounds},           {kShapesFile, Shapes},   {"texts.json", Texts},
      {BoardsContent::kChallengeFile, Challenges}, {RankingBoardContent::kFile, Leaderboard},
      {LinksContent::kFile, Links}};
  return checkers;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

namespace {

bool IsAnimationFile(const std::string& file) { return file.rfind("animation/", 0) == 0; }

// CheckTable; an animation file's contents are left in `animation`, read once for both checks
// (a file that is no table is read on its own, quietly, as the check against the others reads it).
std::vector<std::string> CheckTableKeeping(const std::string& file, const std::string& text,
                                           AnimationFileContents* animation,
                                           std::optional<ShapeTable>* shapes = nullptr) {
  DataTable t(file, text);
  if (!t.ok()) {
    if (animation && IsAnimationFile(file)) {
      LogCapture quiet;
      AnimationJsonReader::Read(text, file, *animation);
    }
    return t.faults();
  }
  CheckLengths(t, t.root(), Where{nullptr, "the table"});
  const auto it = Checkers().find(file);
  if (shapes && file == kShapesFile) {
    ReadShapes(t, text, shapes);
  } else if (it != Checkers().end()) {
    it->second(t, text);
  } else if (IsAnimationFile(file)) {
    AnimationFileContents own;
    Animation(t, text, animation ? *animation : own);
  }
  return t.faults();
}

// Every clip a controller's state plays is in one of the files.
std::vector<std::string> ClipFaults(const std::vector<std::pair<std::string, std::string>>& files,
                                    const std::vector<AnimationFileContents>& contents) {
  std::set<std::string> clips;
  for (const AnimationFileContents& c : contents)
    for (const auto& clip : c.clips) clips.insert(clip->name());
  std::vector<std::string> all;
  for (size_t i = 0; i < files.size(); ++i) {
    DataTable t(files[i].first, "{}");
    for (const auto& controller : contents[i].controllers)
      for (const AnimatorState& state : controller->states())
        if (!state.clipName.empty() && !clips.count(state.clipName))
          t.Fault("controller '" + controller->name() + "', state '" + state.name + "'",
                  "its clip '" + state.clipName + "' is in no animation file");
    all.insert(all.end(), t.faults().begin(), t.faults().end());
  }
  return all;
}

}  // namespace

std::vector<std::string> GameDataCheck::CheckTable(const std::string& file, const std::string& text) {
  return CheckTableKeeping(file, text, nullptr);
}

std::vector<std::string> GameDataCheck::CheckAnimationClips(const std::vector<std::pair<std::string, std::string>>& files) {
  std::vector<AnimationFileContents> contents(files.size());
  {
    LogCapture quiet;  // each file's own faults are CheckTable's
    for (size_t i = 0; i < files.size(); ++i) AnimationJsonReader::Read(files[i].second, files[i].first, contents[i]);
  }
  return ClipFaults(files, contents);
}

std::vector<std::string> GameDataCheck::CheckTables() { return CheckTables(nullptr); }

std::vector<std::string> GameDataCheck::CheckTables(std::optional<ShapeTable>* shapes) {
  std::vector<std::string> all;
  auto add = [&](const std::string& file, const std::string& text) {
    const std::vector<std::string> faults = CheckTableKeeping(file, text, nullptr, shapes);
    all.insert(all.end(), faults.begin(), faults.end());
  };
  for (const auto& [file, checker] : Checkers()) add(file, ReadFile(GameData::Path(file)));
  std::error_code ec;
  std::vector<std::pair<std::string, std::string>> animation;
  for (const auto& entry : std::filesystem::directory_iterator(GameData::Path("animation"), ec))
    if (entry.path().extension() == ".json")
      animation.emplace_back("animation/" + entry.path().filename().string(), ReadFile(entry.path().string()));
  std::sort(animation.begin(), animation.end());
  std::vector<AnimationFileContents> contents(animation.size());
  for (size_t i = 0; i < animation.size(); ++i) {
    const std::vector<std::string> faults = CheckTableKeeping(animation[i].first, animation[i].second, &contents[i]);
    all.insert(all.end(), faults.begin(), faults.end());
  }
  const std::vector<std::string> clips = ClipFaults(animation, contents);
  all.insert(all.end(), clips.begin(), clips.end());
  return all;
}
