#include "content/MissionContent.h"

#include <set>

#include "content/KeepAcrossScenes.h"
#include "content/LevelEnemyContent.h"
#include "hub/MissionTracker.h"
#include "platform/GameData.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"

namespace {
// The game does not start without this table.
const GameData::Required kMissionTable(MissionContent::kFile);
}  // namespace

namespace {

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
  for (const char* key : {"actionZone", "bossZone", "wallZone", "tampZone"})
    if (e.contains(key) && e[key].is_number_integer() && e[key].get<long long>() < 0)
      t.Fault(where, std::string("\"") + key + "\" is negative");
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
    if (e.contains("missionName") && e["missionName"].is_string()) where += " '" + e["missionName"].get<std::string>() + "'";
    MissionEntry entry;
    entry.mission = ReadMission(t, e, where, entry.specialEnemy);
    const std::string& name = entry.mission.missionName;
    if (name.empty()) {
      if (e.contains("missionName")) t.Fault(where, "the name is empty");
      continue;
    }
    if (name.find_first_of("+-") != std::string::npos)
      t.Fault(where, "the name holds a '+' or '-', which separate the saved mission strings");
    if (!names.insert(name).second) {
      t.Fault(where, "a mission of this name is already listed");
      continue;
    }
    entries.push_back(std::move(entry));
  }
  if (entries.empty() && list.is_array()) t.Fault("\"missions\"", "the registry holds no mission");
  return entries;
}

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
  root->AddComponent<KeepAcrossScenes>();
  DataTable table(MissionContent::kFile);
  for (MissionEntry& entry : MissionContent::Read(table)) {
    if (!entry.specialEnemy.empty()) entry.mission.specialEnemy = LevelEnemyContent::Get(entry.specialEnemy);
    tracker->MissionDetails.push_back(std::move(entry.mission));
  }
  return root;
});

}  // namespace
