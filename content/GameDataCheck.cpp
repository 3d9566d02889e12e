/*
 * Checks the authored tables against one another and collects the faults as text. Tables reads the
 * missions, biomes and zone names when it is built, and the objectives and enemies through
 * ReadNamed; the check functions then add cross-table faults to the same DataTable objects that
 * hold the reading faults. The fault lists must therefore be copied out only after the last check
 * has run. Run does this for the game's own files and adds the catalogue, table and art checks,
 * while the other entry points run parts of it on tables the caller supplies.
 */
#include "content/GameDataCheck.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "content/BiomeContent.h"
#include "content/BossContent.h"
#include "content/GameDataCheckTables.h"
#include "content/LevelEnemyContent.h"
#include "content/MissionContent.h"
#include "content/ObjectiveContent.h"
#include "content/StarMapFile.h"
#include "core/TextSplit.h"
#include "run/LevelBounds.h"
#include "run/LevelLayout.h"
#include "platform/GameData.h"
#include "platform/frontend/PictureSet.h"
#include "platform/frontend/ShapeTable.h"
#include "run/PatternTokens.h"
#include "run/TriggerTypes.h"

// Expands the pattern at three levels, because a token may turn into a different trigger type in
// each band. It stops at the first unknown type, so a pattern adds at most one fault.
void GameDataCheck::CheckPattern(DataTable& table, const std::string& entry, const std::string& pattern) {
  const std::vector<std::string> written = SplitText(pattern, '|');
  // Level 1 is below both bands, 7 is the hammers' upper band and 31 both upper bands.
  for (int level : {1, PatternTokens::kHammerHardLevel, PatternTokens::kHunterHardLevel}) {
    const std::vector<std::string> tokens = PatternTokens::Expand(pattern, level);
    // The index serves both lists, which relies on Expand giving one token for each part between
    // the bars, in the same order.
    for (size_t i = 0; i < tokens.size(); ++i)
      if (!TriggerTypes::IsKnown(tokens[i])) {
        table.Fault(entry, "the pattern token '" + written[i] + "' gives '" + tokens[i] + "' at level " +
                               std::to_string(level) + ", which is no trigger type");
        return;
      }
  }
}

namespace {

// The tables of the start-up check, each read once: a fault of its reading is reported once.
struct Tables {
  // Held by reference so that later faults land in the caller's tables; both tables must outlive
  // this struct.
  DataTable& missionTable;
  DataTable& biomeTable;
  std::vector<MissionEntry> missions;
  std::vector<BiomeRecord> biomes;
  std::vector<std::string> zoneNames;
  std::vector<GameObjectives> objectives;
  std::vector<LevelEnemyRecord> enemies;

  Tables(DataTable& m, DataTable& b) : missionTable(m), biomeTable(b) {
    missions = MissionContent::Read(m);
    biomes = BiomeContent::Read(b);
    zoneNames = BiomeContent::ReadZoneNames(b);
  }
  // The tables the missions name things of.
  void ReadNamed(DataTable& objectiveTable, DataTable& enemyTable) {
    enemies = LevelEnemyContent::Read(enemyTable);
    objectives = ObjectiveContent::Read(objectiveTable);
  }
};

// Gives the faults added after the count `from` was taken: with 3 before and 5 now, the last 2.
// The clamp keeps the start within the list, and an unchanged list gives an empty result.
std::vector<std::string> FaultsSince(const DataTable& t, size_t from) {
  return {t.faults().begin() + static_cast<long>(std::min(from, t.faults().size())), t.faults().end()};
}

void CheckMissionsAndBiomes(Tables& t) {
  DataTable& missionTable = t.missionTable;
  DataTable& biomeTable = t.biomeTable;
  std::set<std::string> enemyNames;
  for (const LevelEnemyRecord& r : t.enemies) enemyNames.insert(r.name);
  std::set<std::string> objectiveNames, missionNames;
  for (const GameObjectives& o : t.objectives) objectiveNames.insert(o.objName);
  for (const MissionEntry& e : t.missions) missionNames.insert(e.mission.missionName);
  std::set<BiomeScript::BiomeEnum> scenes;
  // A mission without a density of its own takes each biome's; the densest decides.
  float densest = 1;
  const BiomeRecord* densestBiome = nullptr;
  for (const BiomeRecord& b : t.biomes) {
    scenes.insert(b.biomeScene);
    // The strict comparison keeps the first of equally dense biomes: densities 1, 2.5 and 2.5 name
    // the second biome. If none is above 1, densestBiome stays null, which the message below has
    // to allow for.
    if (LevelLayout::Density(b.enemySpawnRate) > densest) {
      densest = LevelLayout::Density(b.enemySpawnRate);
      densestBiome = &b;
    }
  }

  bool anyRun = false;
  for (const MissionEntry& e : t.missions) {
    const MissionDetails& m = e.mission;
    const std::string where = "mission '" + m.missionName + "'";
    anyRun = anyRun || m.missionType == MissionType::Run;
    for (const std::string& o : m.missionObjectives)
      if (!objectiveNames.count(o)) missionTable.Fault(where, "the objective '" + o + "' is not in data/objectives.json");
    for (const std::string& d : m.relatedDifficulties)
      if (!missionNames.count(d)) missionTable.Fault(where, "the difficulty variant '" + d + "' is no mission");
    // Only Obj missions must have a pattern; for other types an empty one is accepted and its
    // check is skipped.
    if (m.missionType == MissionType::Obj && m.missionPattern.empty())
      missionTable.Fault(where, "an Obj mission needs a \"missionPattern\"");
    if (!m.missionPattern.empty()) GameDataCheck::CheckPattern(missionTable, where, m.missionPattern);
    // A mission with No_Env is checked as if it started in the campaign scene, so that scene needs
    // a biome too.
    const BiomeScript::BiomeEnum start =
        m.environment == BiomeScript::BiomeEnum::No_Env ? BiomeScript::BiomeEnum::EnvScene_Campaign : m.environment;
    // Skipped when no biome was read, so that an unreadable biome table does not add a fault to
    // every mission.
    if (!t.biomes.empty() && !scenes.count(start))
      missionTable.Fault(where, "no biome has its environment '" + BiomeScript::EnumName(m.environment) + "'");
    if (!e.specialEnemy.empty() && !enemyNames.count(e.specialEnemy))
      missionTable.Fault(where, "the special enemy '" + e.specialEnemy + "' is not in data/level_enemies.json");
    // A mission density of 1 or more replaces the biomes' even when it is lower: 2 is used
    // although the densest biome has 3. With 0, the densest biome's value is taken as the worst
    // case.
    const bool own = m.enemyDensity >= 1;
    const float density = own ? static_cast<float>(m.enemyDensity) : densest;
    // Exactly kMaxBiomeTriggers still passes; only a larger number is a fault.
    if (LevelLayout::PatternTriggersWanted(m.actionZone, density) > static_cast<float>(LevelBounds::kMaxBiomeTriggers))
      missionTable.Fault(where, "its action stretch of " + std::to_string(m.actionZone) + " at the density " +
                                    std::to_string(density) +
                                    (own || !densestBiome ? std::string(" of the mission")
                                                          : " of the biome '" + densestBiome->biomeVisualName + "'") +
                                    " lays more than " + std::to_string(LevelBounds::kMaxBiomeTriggers) +
                                    " triggers in a biome");
  }
  // An empty mission list is left out here, as it would only repeat that nothing was read.
  if (!t.missions.empty() && !anyRun) missionTable.Fault("\"missions\"", "there is no mission of the Run type to start with");

  int index = 0;
  for (const BiomeRecord& b : t.biomes) {
    const std::string where = "biome " + std::to_string(index++) + " '" + b.biomeVisualName + "'";
    // Unlike a mission's pattern, a biome's is checked even when it is empty.
    GameDataCheck::CheckPattern(biomeTable, where, b.patternString);
    // Zones count from 0, so with 4 names the valid numbers are 0 to 3.
    if (b.zoneNumber < 0 || b.zoneNumber >= static_cast<int>(t.zoneNames.size()))
      biomeTable.Fault(where, "its zone " + std::to_string(b.zoneNumber) + " has no name in \"zoneNames\"");
    if (b.enemySpawnRate > static_cast<float>(LevelBounds::kMaxDensity))
      biomeTable.Fault(where, "\"enemySpawnRate\" is above " + std::to_string(LevelBounds::kMaxDensity));
  }
}

// Faults of the map itself go to the star map's table, and those of difficulty families to the
// mission table. A caller that wants both has to collect from both.
void CheckMap(DataTable& starMap, Tables& t) {
  DataTable& missionTable = t.missionTable;
  const StarMapLayout layout = StarMapFile::Read(starMap);
  // Points into t.missions, so that vector must not change while the map is in use. If a name
  // occurs twice, the later mission is the one found.
  std::map<std::string, const MissionDetails*> byName;
  for (const MissionEntry& e : t.missions) byName[e.mission.missionName] = &e.mission;
  auto fault = [&](const std::string& entry, const std::string& what) { starMap.Fault(entry, what); };

  if (layout.buttons.empty()) fault("\"buttons\"", "the map has no mission button, so no mission can be launched");
  for (const StarMapButtonEntry& b : layout.buttons)
    if (!byName.count(b.missionName)) fault("button '" + b.missionName + "'", "its mission is not in data/missions.json");
  if (!layout.daily.missionName.empty() && !byName.count(layout.daily.missionName))
    fault("the daily button", "its mission '" + layout.daily.missionName + "' is not in data/missions.json");
  if (!t.missions.empty() && !byName.count("TUTORIAL"))
    fault("the map", "data/missions.json has no \"TUTORIAL\" mission for a new player's first run");
  // Entry 3 exists only if there are at least four names.
  if (t.zoneNames.size() < 4)
    fault("the map", "data/biomes.json's \"zoneNames\" has no entry 3, the Infinity mission's header");

  // A mission's variants are read by difficulty: 0 the easy mission, 1 medium, 2 hard. Every
  // mission of a family lists the same family, itself included.
  for (const MissionEntry& e : t.missions) {
    const MissionDetails& m = e.mission;
    // A mission without variants starts no comparison, but another mission that lists it is still
    // faulted, because an empty list differs from its own.
    if (m.relatedDifficulties.empty()) continue;
    const std::string where = "mission '" + m.missionName + "'";
    if (std::find(m.relatedDifficulties.begin(), m.relatedDifficulties.end(), m.missionName) == m.relatedDifficulties.end())
      missionTable.Fault(where, "its \"relatedDifficulties\" (easy, medium, hard) do not name the mission itself");
    for (const std::string& variant : m.relatedDifficulties) {
      // A variant that is no mission is passed over here; CheckMissionsAndBiomes reports that.
      const auto other = byName.find(variant);
      // The vectors are compared in order, so easy, medium, hard against medium, easy, hard counts
      // as different. This matters because the position decides the difficulty.
      if (other != byName.end() && other->second->relatedDifficulties != m.relatedDifficulties) {
        missionTable.Fault(where, "its \"relatedDifficulties\" differ from those of '" + other->first + "'");
        // One differing variant is enough; the mission gets no further fault of this kind.
        break;
      }
    }
  }
}

void CheckMissionRewards(const TalentCatalogueTable& catalogue, DataTable& missionTable,
                         const std::vector<MissionEntry>& missions) {
  for (const MissionEntry& e : missions) {
    const MissionDetails& m = e.mission;
    const std::string where = "mission '" + m.missionName + "'";
    // The hub grades every mission's objectives and reads the first one's flag.
    if (m.missionObjectives.empty()) missionTable.Fault(where, "a mission needs at least one objective");
    // The first-time reward is optional, so an empty one is no fault.
    if (m.firstTimeBPReward.empty()) continue;
    // A Talent reward would raise the player level without that level's gifts.
    const CatalogueEntry* reward = catalogue.Find(m.firstTimeBPReward);
    // The null test must come first: Find's result is null for a name the catalogue lacks, and
    // that is reported in the same words as a wrong kind.
    if (!reward || reward->kind != ButtonType::Color)
      missionTable.Fault(where, "the first-time reward '" + m.firstTimeBPReward + "' is no Color entry of data/" +
                                    TalentCatalogueFile::kFile);
  }
}

void CheckBossTable(DataTable& bossTable, const std::vector<LevelEnemyRecord>& enemies) {
  std::set<std::string> bosses, phased;
  // Reading happens here, so the boss table's own faults are added in the same call. A record
  // without a bossType counts as a plain boss, any other as phased; a boss listed under the wrong
  // kind is therefore reported as not listed.
  for (const BossRecord& r : BossContent::Read(bossTable)) (r.bossType.empty() ? bosses : phased).insert(r.name);
  for (const LevelEnemyRecord& r : enemies) {
    if (r.role == "boss" && !bosses.count(r.name))
      bossTable.Fault("\"bosses\"", "the boss '" + r.name + "' of data/level_enemies.json is not listed");
    if (r.role == "phasedBoss" && !phased.count(r.name))
      bossTable.Fault("\"phasedBosses\"", "the phased boss '" + r.name + "' of data/level_enemies.json is not listed");
  }
}

}  // namespace

// Covers the missions and biomes with the names they refer to; the star map, bosses, rewards and
// art have entry points of their own.
std::vector<std::string> GameDataCheck::Check(DataTable& missionTable, DataTable& objectiveTable, DataTable& biomeTable,
                                             DataTable& enemyTable) {
  Tables t(missionTable, biomeTable);
  t.ReadNamed(objectiveTable, enemyTable);
  CheckMissionsAndBiomes(t);
  std::vector<std::string> all;
  // The faults come out grouped by table in this order, not in the order they were found.
  for (DataTable* table : {&missionTable, &objectiveTable, &biomeTable, &enemyTable})
    all.insert(all.end(), table->faults().begin(), table->faults().end());
  return all;
}

std::vector<std::string> GameDataCheck::Run() {
  DataTable missions(MissionContent::kFile), objectives(ObjectiveContent::kFile), biomes(BiomeContent::kFile),
      enemies(LevelEnemyContent::kFile), starMap(StarMapFile::kFile), bossTable(BossContent::kFile);
  // One Tables object serves all the checks below, so a mission or biome file is not read again
  // and its reading faults do not appear twice.
  Tables t(missions, biomes);
  t.ReadNamed(objectives, enemies);
  CheckMissionsAndBiomes(t);
  CheckMap(starMap, t);
  CheckBossTable(bossTable, t.enemies);
  const TalentCatalogueTable& catalogue = TalentCatalogueFile::Default();
  std::vector<std::string> all = catalogue.faults;
  // Has to come before the loop that gathers the faults, since it adds to the mission table.
  CheckMissionRewards(catalogue, missions, t.missions);
  for (DataTable* table : {&missions, &objectives, &biomes, &enemies, &starMap, &bossTable})
    all.insert(all.end(), table->faults().begin(), table->faults().end());
  // The shape table the table check read serves the art census too, unless it gave a fault.
  std::optional<ShapeTable> shapes;
  // CheckTables may leave `shapes` empty; the art check then loads the shape table itself.
  const std::vector<std::string> tableFaults = CheckTables(&shapes);
  all.insert(all.end(), tableFaults.begin(), tableFaults.end());
  const std::vector<std::string> artFaults = shapes ? CheckArt(*shapes) : CheckArt();
  all.insert(all.end(), artFaults.begin(), artFaults.end());
  return all;
}

namespace {
// The pictures are indexed first, then the shape table is read when none is given.
std::vector<std::string> CheckArtAgainst(const ShapeTable* shapes) {
  // The index must be filled before CheckUsed, which looks the drawn names up in it.
  PictureSet pictures;
  pictures.Index(PictureSet::DefaultFolder());
  if (shapes) return pictures.CheckUsed(GameData::Path("art/used.txt"), *shapes);
  // The temporary shape table lives until CheckUsed has returned, so passing it directly is
  // enough.
  return pictures.CheckUsed(GameData::Path("art/used.txt"), ShapeTable::Load(ShapeTable::DefaultPath()));
}
}  // namespace

std::vector<std::string> GameDataCheck::CheckArt() { return CheckArtAgainst(nullptr); }

std::vector<std::string> GameDataCheck::CheckArt(const ShapeTable& shapes) { return CheckArtAgainst(&shapes); }

std::vector<std::string> GameDataCheck::CheckCatalogue(const TalentCatalogueTable& catalogue, DataTable& missionTable) {
  const std::vector<MissionEntry> missions = MissionContent::Read(missionTable);
  // Faults of the mission table's own reading are reported by Check.
  const size_t before = missionTable.faults().size();
  CheckMissionRewards(catalogue, missionTable, missions);
  std::vector<std::string> all = catalogue.faults;
  const std::vector<std::string> own = FaultsSince(missionTable, before);
  all.insert(all.end(), own.begin(), own.end());
  return all;
}

// Returns the boss table's faults alone; those found while reading the enemies stay in enemyTable
// for the caller.
std::vector<std::string> GameDataCheck::CheckBosses(DataTable& enemyTable, DataTable& bossTable) {
  CheckBossTable(bossTable, LevelEnemyContent::Read(enemyTable));
  return bossTable.faults();
}

std::vector<std::string> GameDataCheck::CheckStarMap(DataTable& starMap, DataTable& missionTable, DataTable& biomeTable) {
  // ReadNamed is not called, because CheckMap uses only the missions and the zone names.
  Tables t(missionTable, biomeTable);
  // Faults of the mission table's own reading are reported by Check.
  const size_t before = missionTable.faults().size();
  CheckMap(starMap, t);
  // The star map's list is taken whole, since CheckMap also read that table; the mission table
  // gives only its new faults.
  std::vector<std::string> faults = starMap.faults();
  const std::vector<std::string> own = FaultsSince(missionTable, before);
  faults.insert(faults.end(), own.begin(), own.end());
  return faults;
}
