/*
 * Reads the mission table into checked records and builds the mission registry from them.
 * ReadMission converts one entry and CheckBounds tests its numbers, while Read adds the rules that
 * span entries, such as unique names. The template's builder then resolves special enemies and
 * moves the missions into MissionTracker. Faults are collected in the DataTable; only entries that
 * are no object, lack a name or repeat one are dropped.
 */
#include "content/MissionContent.h"

#include <set>

#include "content/KeepAcrossScenes.h"
#include "content/LevelEnemyContent.h"
#include "hub/MissionTracker.h"
#include "platform/GameData.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "run/LevelBounds.h"

namespace {
// The game does not start without this table.
const GameData::Required kMissionTable(MissionContent::kFile);
}  // namespace

namespace {

// Sizes past these stall the layout or the enemies' stats, or fill the memory.
void CheckBounds(DataTable& t, const std::string& where, const MissionDetails& m) {
  struct Bound { const char* key; int value, low, high; };
  const Bound bounds[] = {{"missionLevel", m.missionLevel, 0, LevelBounds::kMaxLevel},
                          {"startpos", m.startpos, -LevelBounds::kMaxZoneLength, LevelBounds::kMaxZoneLength},
                          {"actionZone", m.actionZone, 0, LevelBounds::kMaxZoneLength},
                          {"bossZone", m.bossZone, 0, LevelBounds::kMaxZoneLength},
                          {"wallZone", m.wallZone, 0, LevelBounds::kMaxZoneLength},
                          {"tampZone", m.tampZone, 0, LevelBounds::kMaxZoneLength},
                          {"enemyDensity", m.enemyDensity, 0, LevelBounds::kMaxDensity}};
  // Both limits are allowed values: a bossZone of 0 passes, -1 is reported. The value is not
  // clamped, so the mission keeps it. Of these fields startpos alone may be negative.
  for (const Bound& b : bounds)
    if (b.value < b.low || b.value > b.high)
      t.Fault(where, std::string("\"") + b.key + "\" " + std::to_string(b.value) + " is outside " +
                         std::to_string(b.low) + " to " + std::to_string(b.high));
}

MissionDetails ReadMission(DataTable& t, const nlohmann::json& e, const std::string& where, std::string& special) {
  MissionDetails m;
  m.missionName = t.Text(e, "missionName", where, {}, true);
  const std::string type = t.Text(e, "missionType", where, "Run");
  if (auto parsed = MissionTypes::FromName(type))
    m.missionType = *parsed;
  else
    t.Fault(where, "\"missionType\" '" + type + "' is none of Run, Obj, Infinity, Daily, Tuto");
  const std::string env = t.Text(e, "environment", where, "EnvScene_Campaign");
  if (!BiomeScript::TryEnumFromName(env, m.environment)) t.Fault(where, "\"environment\" '" + env + "' is no biome scene");
  m.missionPattern = t.Text(e, "missionPattern", where);
  m.missionObjectives = t.Texts(e, "missionObjectives", where);
  m.relatedDifficulties = t.Texts(e, "relatedDifficulties", where);
  // Passing the field's own value as the fallback lets the defaults of MissionDetails stand for
  // absent keys.
  m.missionLevel = t.Int(e, "missionLevel", where, m.missionLevel);
  m.startpos = t.Int(e, "startpos", where, m.startpos);
  m.actionZone = t.Int(e, "actionZone", where, m.actionZone);
  m.enemyDensity = t.Int(e, "enemyDensity", where, m.enemyDensity);
  m.bossZone = t.Int(e, "bossZone", where, m.bossZone);
  m.wallZone = t.Int(e, "wallZone", where, m.wallZone);
  m.tampZone = t.Int(e, "tampZone", where, m.tampZone);
  m.shouldSpawnElites = t.Bool(e, "shouldSpawnElites", where, m.shouldSpawnElites);
  m.firstTimeBPReward = t.Text(e, "firstTimeBPReward", where);
  special = t.Text(e, "specialEnemy", where);
  CheckBounds(t, where, m);
  return m;
}

}  // namespace

std::vector<MissionEntry> MissionContent::Read(DataTable& t) {
  std::vector<MissionEntry> entries;
  std::set<std::string> names;
  const nlohmann::json& list = t.List("missions");
  int index = 0;
  for (const nlohmann::json& e : list) {
    std::string where = "mission " + std::to_string(index++);
    if (!e.is_object()) {
      t.Fault(where, "it is not an object");
      continue;
    }
    // The type is tested first because get<std::string>() throws on a value that is no string.
    // With the name added, a fault reads like "mission 0 'Name'".
    if (e.contains("missionName") && e["missionName"].is_string()) where += " '" + e["missionName"].get<std::string>() + "'";
    MissionEntry entry;
    entry.mission = ReadMission(t, e, where, entry.specialEnemy);
    // Refers into entry, so it must not be used once entry has been moved into the list.
    const std::string& name = entry.mission.missionName;
    if (name.empty()) {
      if (e.contains("missionName")) t.Fault(where, "the name is empty");
      continue;
    }
    // Reported only; the entry stays in the list.
    if (name.find_first_of("+-") != std::string::npos)
      t.Fault(where, "the name holds a '+' or '-', which separate the saved mission strings");
    // insert reports false for a name already in the set, so the first mission of a name is kept
    // and later ones are dropped.
    if (!names.insert(name).second) {
      t.Fault(where, "a mission of this name is already listed");
      continue;
    }
    entries.push_back(std::move(entry));
  }
  // Also covers a list whose entries were all dropped; a value that is no array is not reported
  // here.
  if (entries.empty() && list.is_array()) t.Fault("\"missions\"", "the registry holds no mission");
  return entries;
}

// Goes through Read, so it leaves out the same entries as the registry does. It reads the table
// anew on each call but builds no enemy model.
std::vector<std::string> MissionContent::Names() {
  DataTable table(kFile);
  std::vector<std::string> names;
  for (const MissionEntry& e : Read(table)) names.push_back(e.mission.missionName);
  return names;
}

void MissionContent::AddMissionTracker() { KeepAcrossScenes::AddFromTemplate(kTemplate); }

namespace {

const TemplateRegistration kMissionTracker(MissionContent::kTemplate, [] {
  GameObject* root = GameObject::Create(MissionContent::kTemplate);
  auto* tracker = root->AddComponent<MissionTracker>();
  // Sits on the template, so the copy placed in a scene brings it along and survives scene loads.
  root->AddComponent<KeepAcrossScenes>();
  DataTable table(MissionContent::kFile);
  for (MissionEntry& entry : MissionContent::Read(table)) {
    // Resolved here and not in Read, so that reading the table alone builds no enemies. An unknown
    // name is logged by Get and leaves a null special enemy.
    if (!entry.specialEnemy.empty()) entry.mission.specialEnemy = LevelEnemyContent::Get(entry.specialEnemy);
    tracker->MissionDetails.push_back(std::move(entry.mission));
  }
  return root;
});

}  // namespace
