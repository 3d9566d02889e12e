#include "content/GameDataCheck.h"

#include <algorithm>
#include <map>
#include <set>

#include "content/BiomeContent.h"
#include "content/BossContent.h"
#include "content/GameDataCheckTables.h"
#include "content/LevelEnemyContent.h"
#include "content/MissionContent.h"
#include "content/ObjectiveContent.h"
#include "content/StarMapFile.h"
#include "core/TextSplit.h"
#include "platform/GameData.h"
#include "platform/frontend/PictureSet.h"
#include "platform/frontend/ShapeTable.h"
#include "run/PatternTokens.h"
#include "run/TriggerTypes.h"

void GameDataCheck::CheckPattern(DataTable& table, const std::string& entry, const std::string& pattern) {
  const std::vector<std::string> written = SplitText(pattern, '|');
  // Level 1 is below both bands, 7 is the hammers' upper band and 31 both upper bands.
  for (int level : {1, PatternTokens::kHammerHardLevel, PatternTokens::kHunterHardLevel}) {
    const std::vector<std::string> tokens = PatternTokens::Expand(pattern, level);
    for (size_t i = 0; i < tokens.size(); ++i)
      if (!TriggerTypes::IsKnown(tokens[i])) {
        table.Fault(entry, "the pattern token '" + written[i] + "' gives '" + tokens[i] + "' at level " +
                               std::to_string(level) + ", which is no trigger type");
        return;
      }
  }
}

std::vector<std::string> GameDataCheck::Check(DataTable& missionTable, DataTable& objectiveTable, DataTable& biomeTable,
                                             DataTable& enemyTable) {
  const std::vector<MissionEntry> missions = MissionContent::Read(missionTable);
  std::set<std::string> enemyNames;
  for (const LevelEnemyRecord& r : LevelEnemyContent::Read(enemyTable)) enemyNames.insert(r.name);
  const std::vector<GameObjectives> objectives = ObjectiveContent::Read(objectiveTable);
  const std::vector<BiomeRecord> biomes = BiomeContent::Read(biomeTable);
  const std::vector<std::string> zoneNames = BiomeContent::ReadZoneNames(biomeTable);

  std::set<std::string> objectiveNames, missionNames;
  for (const GameObjectives& o : objectives) objectiveNames.insert(o.objName);
  for (const MissionEntry& e : missions) missionNames.insert(e.mission.missionName);
  std::set<BiomeScript::BiomeEnum> scenes;
  for (const BiomeRecord& b : biomes) scenes.insert(b.biomeScene);

  bool anyRun = false;
  for (const MissionEntry& e : missions) {
    const MissionDetails& m = e.mission;
    const std::string where = "mission '" + m.missionName + "'";
    anyRun = anyRun || m.missionType == MissionType::Run;
    for (const std::string& o : m.missionObjectives)
      if (!objectiveNames.count(o)) missionTable.Fault(where, "the objective '" + o + "' is not in data/objectives.json");
    for (const std::string& d : m.relatedDifficulties)
      if (!missionNames.count(d)) missionTable.Fault(where, "the difficulty variant '" + d + "' is no mission");
    if (m.missionType == MissionType::Obj && m.missionPattern.empty())
      missionTable.Fault(where, "an Obj mission needs a \"missionPattern\"");
    if (!m.missionPattern.empty()) CheckPattern(missionTable, where, m.missionPattern);
    const BiomeScript::BiomeEnum start =
        m.environment == BiomeScript::BiomeEnum::No_Env ? BiomeScript::BiomeEnum::EnvScene_Campaign : m.environment;
    if (!biomes.empty() && !scenes.count(start))
      missionTable.Fault(where, "no biome has its environment '" + BiomeScript::EnumName(m.environment) + "'");
    if (!e.specialEnemy.empty() && !enemyNames.count(e.specialEnemy))
      missionTable.Fault(where, "the special enemy '" + e.specialEnemy + "' is not in data/level_enemies.json");
  }
  if (!missions.empty() && !anyRun) missionTable.Fault("\"missions\"", "there is no mission of the Run type to start with");

  int index = 0;
  for (const BiomeRecord& b : biomes) {
    const std::string where = "biome " + std::to_string(index++) + " '" + b.biomeVisualName + "'";
    CheckPattern(biomeTable, where, b.patternString);
    if (b.zoneNumber < 0 || b.zoneNumber >= static_cast<int>(zoneNames.size()))
      biomeTable.Fault(where, "its zone " + std::to_string(b.zoneNumber) + " has no name in \"zoneNames\"");
  }

  std::vector<std::string> all;
  for (DataTable* t : {&missionTable, &objectiveTable, &biomeTable, &enemyTable})
    all.insert(all.end(), t->faults().begin(), t->faults().end());
  return all;
}

std::vector<std::string> GameDataCheck::Run() {
  DataTable missions(MissionContent::kFile), objectives(ObjectiveContent::kFile), biomes(BiomeContent::kFile),
      enemies(LevelEnemyContent::kFile);
  std::vector<std::string> all = Check(missions, objectives, biomes, enemies);
  DataTable starMap(StarMapFile::kFile), missionTable(MissionContent::kFile), biomeTable(BiomeContent::kFile);
  const std::vector<std::string> mapFaults = CheckStarMap(starMap, missionTable, biomeTable);
  all.insert(all.end(), mapFaults.begin(), mapFaults.end());
  DataTable enemyTable(LevelEnemyContent::kFile), bossTable(BossContent::kFile);
  const std::vector<std::string> bossFaults = CheckBosses(enemyTable, bossTable);
  all.insert(all.end(), bossFaults.begin(), bossFaults.end());
  const std::vector<std::string> tableFaults = CheckTables();
  all.insert(all.end(), tableFaults.begin(), tableFaults.end());
  const std::vector<std::string> artFaults = CheckArt();
  all.insert(all.end(), artFaults.begin(), artFaults.end());
  DataTable missionsAgain(MissionContent::kFile);
  const std::vector<std::string> catalogueFaults = CheckCatalogue(TalentCatalogueFile::Default(), missionsAgain);
  all.insert(all.end(), catalogueFaults.begin(), catalogueFaults.end());
  return all;
}

std::vector<std::string> GameDataCheck::CheckArt() {
  PictureSet pictures;
  pictures.Index(PictureSet::DefaultFolder());
  return pictures.CheckUsed(GameData::Path("art/used.txt"), ShapeTable::Load(ShapeTable::DefaultPath()));
}

std::vector<std::string> GameDataCheck::CheckCatalogue(const TalentCatalogueTable& catalogue, DataTable& missionTable) {
  std::vector<std::string> all = catalogue.faults;
  for (const MissionEntry& e : MissionContent::Read(missionTable)) {
    const MissionDetails& m = e.mission;
    const std::string where = "mission '" + m.missionName + "'";
    // The hub grades every mission's objectives and reads the first one's flag.
    if (m.missionObjectives.empty()) missionTable.Fault(where, "a mission needs at least one objective");
    if (m.firstTimeBPReward.empty()) continue;
    // A Talent reward would raise the player level without that level's gifts.
    const CatalogueEntry* reward = catalogue.Find(m.firstTimeBPReward);
    if (!reward || reward->kind != ButtonType::Color)
      missionTable.Fault(where, "the first-time reward '" + m.firstTimeBPReward + "' is no Color entry of data/" +
                                    TalentCatalogueFile::kFile);
  }
  all.insert(all.end(), missionTable.faults().begin(), missionTable.faults().end());
  return all;
}

std::vector<std::string> GameDataCheck::CheckBosses(DataTable& enemyTable, DataTable& bossTable) {
  std::set<std::string> bosses, phased;
  for (const BossRecord& r : BossContent::Read(bossTable)) (r.bossType.empty() ? bosses : phased).insert(r.name);
  for (const LevelEnemyRecord& r : LevelEnemyContent::Read(enemyTable)) {
    if (r.role == "boss" && !bosses.count(r.name))
      bossTable.Fault("\"bosses\"", "the boss '" + r.name + "' of data/level_enemies.json is not listed");
    if (r.role == "phasedBoss" && !phased.count(r.name))
      bossTable.Fault("\"phasedBosses\"", "the phased boss '" + r.name + "' of data/level_enemies.json is not listed");
  }
  return bossTable.faults();
}

std::vector<std::string> GameDataCheck::CheckStarMap(DataTable& starMap, DataTable& missionTable, DataTable& biomeTable) {
  const StarMapLayout layout = StarMapFile::Read(starMap);
  const std::vector<MissionEntry> missions = MissionContent::Read(missionTable);
  std::map<std::string, const MissionDetails*> byName;
  for (const MissionEntry& e : missions) byName[e.mission.missionName] = &e.mission;
  // Faults of the mission table's own reading are reported by Check.
  const size_t missionFaultsBefore = missionTable.faults().size();
  std::vector<std::string> faults;
  auto fault = [&](const std::string& entry, const std::string& what) { starMap.Fault(entry, what); };

  for (const StarMapButtonEntry& b : layout.buttons)
    if (!byName.count(b.missionName)) fault("button '" + b.missionName + "'", "its mission is not in data/missions.json");
  if (!layout.daily.missionName.empty() && !byName.count(layout.daily.missionName))
    fault("the daily button", "its mission '" + layout.daily.missionName + "' is not in data/missions.json");
  if (!missions.empty() && !byName.count("TUTORIAL"))
    fault("the map", "data/missions.json has no \"TUTORIAL\" mission for a new player's first run");
  if (BiomeContent::ReadZoneNames(biomeTable).size() < 4)
    fault("the map", "data/biomes.json's \"zoneNames\" has no entry 3, the Infinity mission's header");

  // A mission's variants are read by difficulty: 0 the easy mission, 1 medium, 2 hard. Every
  // mission of a family lists the same family, itself included.
  for (const MissionEntry& e : missions) {
    const MissionDetails& m = e.mission;
    if (m.relatedDifficulties.empty()) continue;
    const std::string where = "mission '" + m.missionName + "'";
    if (std::find(m.relatedDifficulties.begin(), m.relatedDifficulties.end(), m.missionName) == m.relatedDifficulties.end())
      missionTable.Fault(where, "its \"relatedDifficulties\" (easy, medium, hard) do not name the mission itself");
    for (const std::string& variant : m.relatedDifficulties) {
      const auto other = byName.find(variant);
      if (other != byName.end() && other->second->relatedDifficulties != m.relatedDifficulties) {
        missionTable.Fault(where, "its \"relatedDifficulties\" differ from those of '" + other->first + "'");
        break;
      }
    }
  }
  faults = starMap.faults();
  faults.insert(faults.end(), missionTable.faults().begin() + static_cast<long>(missionFaultsBefore),
                missionTable.faults().end());
  return faults;
}
