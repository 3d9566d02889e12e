/*
 * Feeds the game's data check sound and broken JSON tables and compares the fault messages it
 * returns with the expected ones. Small tables are built in memory and handed straight to the
 * check functions, while the tests of the complete run point GameData at the shipped folder or at
 * an edited temporary copy. That folder setting is shared by the process, so a test that redirects
 * it puts the shipped folder back before asserting on the results. Tests that compare a complete
 * list fix the order and number of faults; the case loops search for a fragment in whichever fault
 * holds it, since one broken table can bring on several.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/GameDataCheck.h"
#include "platform/GameData.h"
#include "platform/Log.h"

namespace {

// What every objective binds besides its name.
#define BOUND R"("checkMethod": "EndLevelCheck", "textResultMethod": "Result_BiomeCrossed", "objDesc": "D", "objectiveLineGameOver": 0)"
// Adjacent literals are joined by the compiler, so BOUND's text lands inside the JSON object. The
// space between a closing quote and BOUND is needed: without it the name would be read as a suffix
// of the literal and the macro would not expand. OBJ_B adds a terrain hook with its one argument,
// OBJ_A has none, so both forms are covered by the sound tables.
const char* kObjectives = R"({"objectives": [{"objName": "OBJ_A", )" BOUND R"(},
  {"objName": "OBJ_B", "terrainMethod": "SetUp_SpecialEnemySpawnMission", "terrainArguments": [60], )" BOUND R"(}]})";
// Sound on its own: zone 0 has its name in "zoneNames", and the scene is one the check knows. The
// '|' parts the pattern into tokens that are checked one by one, which is why a later case can
// break just the second of two.
const char* kBiomes = R"({"zoneNames": ["Zone"], "biomes": [
  {"biomeVisualName": "Fields", "biomeScene": "EnvScene_Campaign", "zoneNumber": 0, "biomeNumber": 1,
   "patternString": "Hu01|Ha02|Elite"}]})";
// The sound missions that the objective and biome cases are run with. RUN1 names both OBJ_A and
// OBJ_B, so a case whose objectives table lists OBJ_A alone also leaves RUN1 with an unknown
// objective, besides the fault the case is about.
const char* kMissions = R"({"missions": [
  {"missionName": "RUN1", "missionType": "Run", "missionObjectives": ["OBJ_A", "OBJ_B"]},
  {"missionName": "OBJ1", "missionType": "Obj", "missionPattern": "Hu03", "relatedDifficulties": ["RUN1"]}]})";

// Runs the check on tables given as text, with the sound objectives and biomes as defaults so that
// a test can spell out just the table it breaks. The enemies are fixed to one boss named 'Boss',
// so a mission asking for 'Ghost' as its special enemy is refused.
std::vector<std::string> Check(const char* missions, const char* objectives = kObjectives,
                               const char* biomes = kBiomes) {
  // Declared before the tables so that it is in place while they are read as well as while they
  // are checked; a text such as "{ not json" is broken from the first read.
  LogCapture quiet;
  // The file names given here come back in the fault messages with "data/" in front, so
  // "missions.json" is what makes a fault begin with "data/missions.json:".
  DataTable m("missions.json", missions), o("objectives.json", objectives), b("biomes.json", biomes),
      e("level_enemies.json", R"({"enemies": [{"name": "Boss", "role": "boss"}]})");
  return GameDataCheck::Check(m, o, b, e);
}

// A biome so dense that a run would lay a billion triggers: refused, as is a mission whose
// action stretch would lay more than a biome may at the density it plays.
TEST(GameDataCheckTest, BiomesAndMissionsTooDenseForARunAreRefused) {
  // The rate of 1e9 is far above the limit of 100, so the biome is faulty by itself and also makes
  // a mission that takes over its density faulty. RUN1 does so by giving a density of 0; OBJ1
  // gives 7 and must stay out of the faults although the biome is the same.
  const std::string dense = R"({"zoneNames": ["Zone"], "biomes": [
    {"biomeVisualName": "Swarm", "biomeScene": "EnvScene_Campaign", "zoneNumber": 0, "enemySpawnRate": 1e9,
     "patternString": "Hu01"}]})";
  // RUN1 plays at the biome's density, OBJ1 at its own.
  const std::vector<std::string> faults = Check(R"({"missions": [
    {"missionName": "RUN1", "missionObjectives": ["OBJ_A"], "enemyDensity": 0},
    {"missionName": "OBJ1", "missionType": "Obj", "missionPattern": "Hu03", "enemyDensity": 7}]})",
                                                kObjectives, dense.c_str());
  // The mission's fault comes before the biome's, and the comparison below is exact, so a third
  // fault or another order fails. RUN1 sets no "actionZone", so the 340 in the message is the
  // default stretch, and the density is printed with six decimals.
  const std::vector<std::string> expected = {
      "data/missions.json: mission 'RUN1': its action stretch of 340 at the density 1000000000.000000 of the biome 'Swarm' "
      "lays more than 10000 triggers in a biome",
      "data/biomes.json: biome 0 'Swarm': \"enemySpawnRate\" is above 100"};
  EXPECT_EQ(faults, expected);
  // Within the densities, a long stretch at the largest one lays too many too.
  const std::vector<std::string> longRun = Check(R"({"missions": [
    {"missionName": "RUN1", "missionObjectives": ["OBJ_A"], "actionZone": 20000, "enemyDensity": 100}]})");
  // A stretch of 20000 and a density of 100 are the top of their permitted ranges, so neither is
  // refused by itself and the one fault left is that of the two together. This has to be an ASSERT
  // because the next check reads element 0.
  ASSERT_EQ(longRun.size(), 1u);
  EXPECT_NE(longRun[0].find("its action stretch of 20000 at the density 100.000000 of the mission lays more than 10000"),
            std::string::npos)
      << longRun[0];
}

// The game's own check of its data folder reads each table once: a mission's fault is
// listed once.
TEST(GameDataCheckTest, AMissionFaultIsListedOnce) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's copy. The
  // folder is removed before copying, since an earlier process with the same id may have left one
  // behind.
  const fs::path folder = fs::temp_directory_path() / ("game-data-check-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::copy(GAME_SOURCE_DATA_DIR, folder, fs::copy_options::recursive);
  {
    std::ifstream in(folder / "missions.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string missions = text.str();
    // The text must match the shipped table to the letter, spaces included, and it ends on the
    // digit of the level, which is the character to be replaced. Rewording or reordering these
    // fields in the data means changing this text too.
    const std::string tutorial = "\"missionName\": \"TUTORIAL\", \"missionType\": \"Tuto\", \"environment\": \"EnvScene_Campaign\", \"missionLevel\": 1";
    const size_t at = missions.find(tutorial);
    // Stops here if the shipped text has changed. Going on would add the marker's length to npos,
    // which wraps round to a small offset, and overwrite an unrelated character near the start of
    // the table.
    ASSERT_NE(at, std::string::npos);
    // Swaps the last character of the marker, the digit 1, for a quoted word, so "missionLevel": 1
    // becomes "missionLevel": "high". The JSON stays well formed and the field's type is the one
    // thing wrong.
    missions.replace(at + tutorial.size() - 1, 1, "\"high\"");
    // The text is already in memory, so truncating the file loses nothing. The stream is a
    // temporary that closes at the end of the statement, which puts the edited table on disk
    // before the check reads it.
    std::ofstream(folder / "missions.json") << missions;
  }
  GameData::SetFolder(folder.string());
  std::vector<std::string> faults;
  size_t logged = 0;
  {
    LogCapture log;
    faults = GameDataCheck::Run();
    // Counted while the capture is still alive, hence the variable outside the block. A second
    // reading of the missions would log the bad level again, so the count tells a single reading
    // apart from a repeated one whose faults were merely merged.
    logged = log.Count("\"missionLevel\" is not a whole number");
  }
  // The shipped folder is restored before the assertions because a failing ASSERT leaves the test
  // at once, and later tests in this process would then look for their tables in a deleted folder.
  GameData::SetFolder(GAME_SOURCE_DATA_DIR);
  fs::remove_all(folder);
  ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "" : faults[0] + " ...");
  // Searching backwards from position 0 can match at the very start and nowhere else, so this
  // tests the prefix. The mission's index, which follows it, is left out of both checks so that
  // TUTORIAL may move within the table.
  EXPECT_EQ(faults[0].rfind("data/missions.json: mission ", 0), 0u) << faults[0];
  EXPECT_NE(faults[0].find(" 'TUTORIAL': \"missionLevel\" is not a whole number"), std::string::npos) << faults[0];
  EXPECT_EQ(logged, 1u);
}

// Holds the shipped data and the small sound tables above to no faults at all. The second part
// backs the broken cases: if the sound tables had a fault of their own, a case could find its
// message without its own breakage causing it.
TEST(GameDataCheckTest, TheShippedTablesAreSound) {
  LogCapture quiet;
  EXPECT_EQ(GameDataCheck::Run(), std::vector<std::string>{});
  EXPECT_EQ(Check(kMissions), std::vector<std::string>{});
}

// Each broken table is refused with a message naming the file, the entry and the fault.
TEST(GameDataCheckTest, BrokenTablesAreRefusedNamingFileEntryAndFault) {
  struct Case { const char* missions; const char* objectives; const char* biomes; std::string fault; };
  const Case cases[] = {
      {R"({"missions": []})", kObjectives, kBiomes, "data/missions.json: \"missions\": the registry holds no mission"},
      {R"({"missions": [{"missionName": "A"}, {"missionName": "A"}]})", kObjectives, kBiomes,
       "data/missions.json: mission 1 'A': a mission of this name is already listed"},
      {R"({"missions": [{"missionName": "A-2"}]})", kObjectives, kBiomes,
       "data/missions.json: mission 0 'A-2': the name holds a '+' or '-'"},
      {R"({"missions": [{"missionName": "A+"}]})", kObjectives, kBiomes, "mission 0 'A+': the name holds a '+' or '-'"},
      {R"({"missions": [{"missionName": "A", "missionObjectives": ["OBJ_X"]}]})", kObjectives, kBiomes,
       "data/missions.json: mission 'A': the objective 'OBJ_X' is not in data/objectives.json"},
      {R"({"missions": [{"missionName": "A"}, {"missionName": "B", "missionType": "Obj", "missionPattern": "Hu13"}]})",
       kObjectives, kBiomes, "mission 'B': the pattern token 'Hu13' gives 'Hunter13_0' at level 1"},
      {R"({"missions": [{"missionName": "A"}, {"missionName": "B", "missionType": "Obj"}]})", kObjectives, kBiomes,
       "mission 'B': an Obj mission needs a \"missionPattern\""},
      {R"({"missions": [{"missionName": "A", "missionLevel": "high"}]})", kObjectives, kBiomes,
       "mission 0 'A': \"missionLevel\" is not a whole number"},
      {R"({"missions": [{"missionName": "A", "environment": "EnvScene_Moon"}]})", kObjectives, kBiomes,
       "\"environment\" 'EnvScene_Moon' is no biome scene"},
      {R"({"missions": [{"missionName": "A", "missionType": "Obj", "missionPattern": "Hu01"}]})", kObjectives, kBiomes,
       "there is no mission of the Run type to start with"},
      {R"({"missions": [{"missionName": "A", "environment": "EnvScene_Dock"}]})", kObjectives, kBiomes,
       "mission 'A': no biome has its environment 'EnvScene_Dock'"},
      {kMissions, R"({"objectives": [{"objName": "OBJ_A", )" BOUND R"(}, {"objName": "OBJ_B", "terrainMethod": "SetUp_Moon", )" BOUND R"(}]})",
       kBiomes, "data/objectives.json: objective 1 'OBJ_B': \"terrainMethod\" 'SetUp_Moon' is no terrain hook"},
      {kMissions, R"({"objectives": [{"objName": "OBJ_A", )" BOUND R"(}, {"objName": "OBJ_B", "terrainMethod": "SetUp_BossMission", "terrainArguments": [1], )" BOUND R"(}]})",
       kBiomes, "\"SetUp_BossMission\" takes 0 arguments, not 1"},
      // An objective's check and result text are operations of the run tally, with the
      // argument the check takes; its line is one of the panel's four.
      {kMissions, R"({"objectives": [{"objName": "OBJ_A", "checkMethod": "KillEverything", "textResultMethod": "Result_BiomeCrossed", "objDesc": "D", "objectiveLineGameOver": 0}]})",
       kBiomes, "objective 0 'OBJ_A': \"checkMethod\" 'KillEverything' is no objective check"},
      {kMissions, R"({"objectives": [{"objName": "OBJ_A", "checkMethod": "GatheredOreCheck", "textResultMethod": "Result_ClickedOre", "objDesc": "D", "objectiveLineGameOver": 0}]})",
       kBiomes, "\"GatheredOreCheck\" takes a whole number as \"checkArgument\""},
      {kMissions, R"({"objectives": [{"objName": "OBJ_A", "checkMethod": "GatheredOreCheck", "checkArgument": 2.5, "textResultMethod": "Result_ClickedOre", "objDesc": "D", "objectiveLineGameOver": 0}]})",
       kBiomes, "\"GatheredOreCheck\" takes a whole number as \"checkArgument\""},
      {kMissions, R"({"objectives": [{"objName": "OBJ_A", "checkMethod": "KillPercentEnemiesCheck", "checkArgument": "half", "textResultMethod": "Result_KilledTotalEnemys", "objDesc": "D", "objectiveLineGameOver": 0}]})",
       kBiomes, "\"KillPercentEnemiesCheck\" takes a number"},
      {kMissions, R"({"objectives": [{"objName": "OBJ_A", "checkMethod": "KillPercentEnemiesCheck", "checkArgument": 1e300, "textResultMethod": "Result_KilledTotalEnemys", "objDesc": "D", "objectiveLineGameOver": 0}]})",
       kBiomes, "\"KillPercentEnemiesCheck\" takes a number"},
      {kMissions, R"({"objectives": [{"objName": "OBJ_A", "checkMethod": "EndLevelCheck", "checkArgument": 1, "textResultMethod": "Result_BiomeCrossed", "objDesc": "D", "objectiveLineGameOver": 0}]})",
       kBiomes, "\"EndLevelCheck\" takes no argument"},
      {kMissions, R"({"objectives": [{"objName": "OBJ_A", "objDesc": "D", "textResultMethod": "Result_BiomeCrossed", "objectiveLineGameOver": 0}]})",
       kBiomes, "objective 0 'OBJ_A': \"checkMethod\""},
      {kMissions, R"({"objectives": [{"objName": "OBJ_A", "checkMethod": "EndLevelCheck", "textResultMethod": "Result_Everything", "objDesc": "D", "objectiveLineGameOver": 0}]})",
       kBiomes, "\"textResultMethod\" 'Result_Everything' is no result text"},
      {kMissions, R"({"objectives": [{"objName": "OBJ_A", "checkMethod": "EndLevelCheck", "textResultMethod": "Result_BiomeCrossed", "objDesc": "D", "objectiveLineGameOver": 4}]})",
       kBiomes, "\"objectiveLineGameOver\" must be a line from 0 to 3"},
      {kMissions, R"({"objectives": [{"objName": "OBJ_A", "checkMethod": "EndLevelCheck", "textResultMethod": "Result_BiomeCrossed", "objDesc": "D"}]})",
       kBiomes, "\"objectiveLineGameOver\" must be a line from 0 to 3"},
      // A hammer token that is only wrong in the upper band is still refused.
      {kMissions, kObjectives, R"({"zoneNames": ["Z"], "biomes": [{"biomeVisualName": "F", "biomeScene": "EnvScene_Campaign", "patternString": "Hu01|Ha"}]})",
       "data/biomes.json: biome 0 'F': the pattern token 'Ha' gives 'Ha' at level 1"},
      {kMissions, kObjectives, R"({"zoneNames": ["Z"], "biomes": [{"biomeVisualName": "F", "biomeScene": "EnvScene_Campaign", "patternString": ""}]})",
       "the pattern token '' gives '' at level 1, which is no trigger type"},
      {kMissions, kObjectives, R"({"zoneNames": [], "biomes": [{"biomeVisualName": "F", "biomeScene": "EnvScene_Campaign", "patternString": "Hu01"}]})",
       "biome 0 'F': its zone 0 has no name in \"zoneNames\""},
      {kMissions, kObjectives, R"({"zoneNames": ["Z"], "biomes": [{"biomeVisualName": "F", "biomeScene": "EnvScene_Campaign", "patternString": "Hu01"}, {"biomeVisualName": "G", "biomeScene": "EnvScene_Plain", "patternString": "Hu01"}]})",
       "biome 1 'G': another biome already has zone 0 and number 0"},
      {"{ not json", kObjectives, kBiomes, "data/missions.json: the file: it is not a JSON object"},
      // Sizes that would stall the layout or the enemies' stats, or fill the memory.
      {R"({"missions": [{"missionName": "A", "actionZone": 2000000000}]})", kObjectives, kBiomes,
       "data/missions.json: mission 0 'A': \"actionZone\" 2000000000 is outside 0 to 20000"},
      {R"({"missions": [{"missionName": "A", "enemyDensity": 1000000}]})", kObjectives, kBiomes,
       "mission 0 'A': \"enemyDensity\" 1000000 is outside 0 to 100"},
      {R"({"missions": [{"missionName": "A", "missionLevel": 2147483647}]})", kObjectives, kBiomes,
       "mission 0 'A': \"missionLevel\" 2147483647 is outside 0 to 10000"},
      {R"({"missions": [{"missionName": "A", "startpos": -30000}]})", kObjectives, kBiomes,
       "mission 0 'A': \"startpos\" -30000 is outside -20000 to 20000"},
      {R"({"missions": [{"missionName": "A", "wallZone": -1}]})", kObjectives, kBiomes,
       "mission 0 'A': \"wallZone\" -1 is outside 0 to 20000"},
      {R"({"missions": [{"missionName": "A", "specialEnemy": "Ghost"}]})", kObjectives, kBiomes,
       "mission 'A': the special enemy 'Ghost' is not in data/level_enemies.json"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> faults = Check(c.missions, c.objectives, c.biomes);
    bool found = false;
    // Looks through the complete list because the wanted fault need not be first or alone. The
    // price is that extra faults go unnoticed here; exact lists are compared in the density and
    // catalogue tests.
    for (const std::string& f : faults) found = found || f.find(c.fault) != std::string::npos;
    // EXPECT lets the remaining cases run after a miss. The first fault is added to the message
    // only when there is one, as indexing an empty list would be undefined.
    EXPECT_TRUE(found) << "expected: " << c.fault << "\n got " << faults.size() << " faults"
                       << (faults.empty() ? "" : ", first: " + faults[0]);
  }
}

}  // namespace

namespace {

// The bosses' table: each part-driven boss has a "FinalBeam" part, every part a known attack and
// a timer, phased parts a phase and a life, and every boss of the level enemies is listed.
TEST(GameDataCheckTest, BrokenBossTablesAreRefused) {
  // One boss of each role, 'B' and 'P'. The bosses table has to list both, so the cases carry an
  // entry for each except where the missing one is the point, as with the empty "bosses" list.
  const char* kEnemies = R"({"enemies": [{"name": "B", "role": "boss"}, {"name": "P", "role": "phasedBoss"}]})";
  // The smallest part the check accepts. It gives no "timerMainAction", and the first case expects
  // no fault from it, so leaving the timer out is allowed while writing 0 is refused.
  const std::string kPart = R"({"actionType": "FinalBeam"})";
  // A sound phased boss to accompany the cases that break 'B'. Its single part is a "LaserShoot",
  // which shows that the "FinalBeam" rule does not reach phased bosses, but it does need a phase
  // from 0 to 3 and a life above 0.
  const std::string kPhased = R"("phasedBosses": [{"name": "P", "bossType": "Boss01", "parts": [{"actionType": "LaserShoot", "phase": 1, "initLife": 10}]}])";
  // The tables are std::string here because they are put together with + at run time, which plain
  // literals and the const char* fields of the earlier case table could not do.
  struct Case {
    std::string bosses;
    std::string fault;
  } cases[] = {
      {R"({"bosses": [{"name": "B", "parts": [)" + kPart + "]}], " + kPhased + "}", ""},
      {R"({"bosses": [{"name": "B", "parts": [{"actionType": "LaserShoot"}]}], )" + kPhased + "}",
       "data/bosses.json: bosses 0 'B': it has no \"FinalBeam\" part"},
      {R"({"bosses": [{"name": "B", "parts": [{"actionType": "Sing"}, )" + kPart + "]}], " + kPhased + "}",
       "bosses 0 'B' part 0: \"actionType\" 'Sing' is none of the parts' attacks"},
      {R"({"bosses": [{"name": "B", "parts": [{"actionType": "FinalBeam", "timerMainAction": 0}]}], )" + kPhased + "}",
       "\"timerMainAction\" is above 0"},
      {R"({"bosses": [{"name": "B", "parts": []}], )" + kPhased + "}", "\"parts\" is a list of at least one part"},
      {R"({"bosses": [{"name": "B", "numberOfPartsToDestroyBoss": 0, "parts": [)" + kPart + "]}], " + kPhased + "}",
       "\"numberOfPartsToDestroyBoss\" is at least 1"},
      {R"({"bosses": [], )" + kPhased + "}", "the boss 'B' of data/level_enemies.json is not listed"},
      {R"({"bosses": [{"name": "B", "parts": [)" + kPart +
           R"(]}], "phasedBosses": [{"name": "P", "bossType": "Boss04", "parts": [{"actionType": "LaserShoot", "phase": 4}]}]})",
       "\"bossType\" is Boss01, Boss02 or Boss03"},
      {R"({"bosses": [{"name": "B", "parts": [)" + kPart +
           R"(]}], "phasedBosses": [{"name": "P", "bossType": "Boss01", "parts": [{"actionType": "LaserShoot", "phase": 4, "initLife": 5}]}]})",
       "\"phase\" is 0 to 3"},
      {R"({"bosses": [{"name": "B", "parts": [)" + kPart +
           R"(]}], "phasedBosses": [{"name": "P", "bossType": "Boss01", "parts": [{"actionType": "LaserShoot", "phase": 1}]}]})",
       "\"initLife\" is above 0"},
  };
  for (const Case& c : cases) {
    DataTable enemies("level_enemies.json", kEnemies), bosses("bosses.json", c.bosses);
    const std::vector<std::string> faults = GameDataCheck::CheckBosses(enemies, bosses);
    // The sound case is compared with an empty list and skips the search. The search could not
    // judge it: an empty fragment is found in whatever fault there is, and is not found when there
    // are none, which is the wrong way round.
    if (c.fault.empty()) {
      EXPECT_EQ(faults, std::vector<std::string>{}) << c.bosses;
      continue;
    }
    bool found = false;
    for (const std::string& f : faults) found = found || f.find(c.fault) != std::string::npos;
    EXPECT_TRUE(found) << c.fault << " in " << c.bosses;
  }
}

}  // namespace

namespace {

// The star map against the missions and the zone names; the variants read by difficulty.
TEST(GameDataCheckTest, BrokenStarMapsAreRefused) {
  const std::string kMap = R"("width": 900, "height": 600, "zones": [{"zone": 0, "x": 0, "width": 900}])";
  const std::string kDaily = R"("daily": {"missionName": "DAY"})";
  // Four names because the check asks for entry 3, counted from 0. The case with just "A", "B" and
  // "C" drops that entry and nothing else.
  const std::string kFour = R"({"zoneNames": ["A", "B", "C", "Infinity"], "biomes": []})";
  // Sound missions for the map: the daily mission, the tutorial, a run, and two variants that give
  // the same "relatedDifficulties" in the same order. The order counts, since the last case lists
  // the same two names reversed for OBJ1BIS and is refused.
  const std::string kGood = R"({"missions": [{"missionName": "RUN1"}, {"missionName": "DAY", "missionType": "Daily"},
      {"missionName": "TUTORIAL", "missionType": "Tuto"}, {"missionName": "OBJ1", "missionType": "Obj", "missionPattern": "Hu01",
       "relatedDifficulties": ["OBJ1", "OBJ1BIS"]}, {"missionName": "OBJ1BIS", "missionType": "Obj", "missionPattern": "Hu01",
       "relatedDifficulties": ["OBJ1", "OBJ1BIS"]}]})";
  // The first case is the sound one. Many of the others leave "buttons" empty, which is a fault in
  // its own right, so their list holds that fault beside the one searched for.
  struct Case {
    std::string map, missions, biomes, fault;
  } cases[] = {
      {"{" + kMap + R"(, "buttons": [{"missionName": "RUN1"}, {"missionName": "OBJ1", "related": ["RUN1"]}], )" + kDaily + "}",
       kGood, kFour, ""},
      {"{" + kMap + R"(, "buttons": [{"missionName": "RUN1"}, {"missionName": "RUN1"}], )" + kDaily + "}", kGood, kFour,
       "data/star_map.json: button 1: a button of the mission 'RUN1' is already on the map"},
      {"{" + kMap + R"(, "buttons": [], )" + kDaily + "}", kGood, kFour,
       "data/star_map.json: \"buttons\": the map has no mission button, so no mission can be launched"},
      {"{" + kMap + R"(, "buttons": [{"missionName": "RUN2"}], )" + kDaily + "}", kGood, kFour,
       "button 'RUN2': its mission is not in data/missions.json"},
      {"{" + kMap + R"(, "buttons": [{"missionName": "RUN1", "related": ["OBJ9"]}], )" + kDaily + "}", kGood, kFour,
       "button 'RUN1': its prerequisite 'OBJ9' is no button of the map"},
      {"{" + kMap + R"(, "buttons": [], "daily": {"missionName": "DAY2"}})", kGood, kFour,
       "the daily button: its mission 'DAY2' is not in data/missions.json"},
      {"{" + kMap + R"(, "buttons": []})", kGood, kFour, "there is no \"daily\" button"},
      {"{" + kMap + R"(, "buttons": [], )" + kDaily + "}",
       R"({"missions": [{"missionName": "RUN1"}, {"missionName": "DAY"}]})", kFour, "has no \"TUTORIAL\" mission"},
      {"{" + kMap + R"(, "buttons": [], )" + kDaily + "}", kGood, R"({"zoneNames": ["A", "B", "C"], "biomes": []})",
       "\"zoneNames\" has no entry 3"},
      // The first reading of the variants: only the other one, without the mission itself.
      {"{" + kMap + R"(, "buttons": [], )" + kDaily + "}",
       R"({"missions": [{"missionName": "RUN1"}, {"missionName": "DAY"}, {"missionName": "TUTORIAL"},
          {"missionName": "OBJ1", "relatedDifficulties": ["OBJ1BIS"]}, {"missionName": "OBJ1BIS", "relatedDifficulties": ["OBJ1"]}]})",
       kFour, "mission 'OBJ1': its \"relatedDifficulties\" (easy, medium, hard) do not name the mission itself"},
      {"{" + kMap + R"(, "buttons": [], )" + kDaily + "}",
       R"({"missions": [{"missionName": "RUN1"}, {"missionName": "DAY"}, {"missionName": "TUTORIAL"},
          {"missionName": "OBJ1", "relatedDifficulties": ["OBJ1", "OBJ1BIS"]}, {"missionName": "OBJ1BIS", "relatedDifficulties": ["OBJ1BIS", "OBJ1"]}]})",
       kFour, "mission 'OBJ1': its \"relatedDifficulties\" differ from those of 'OBJ1BIS'"},
  };
  for (const Case& c : cases) {
    LogCapture quiet;
    DataTable map("star_map.json", c.map), missions("missions.json", c.missions), biomes("biomes.json", c.biomes);
    const std::vector<std::string> faults = GameDataCheck::CheckStarMap(map, missions, biomes);
    if (c.fault.empty()) {
      EXPECT_EQ(faults, std::vector<std::string>{});
      continue;
    }
    bool found = false;
    for (const std::string& f : faults) found = found || f.find(c.fault) != std::string::npos;
    EXPECT_TRUE(found) << "expected: " << c.fault << "\n got " << faults.size() << " faults"
                       << (faults.empty() ? "" : ", first: " + faults[0]);
  }
}

// The catalogue's faults are refused at start-up, and so is a mission whose first-time
// reward is no Color entry or that has no objective to grade.
TEST(GameDataCheckTest, CatalogueFaultsAndMissionRewardsOutsideTheColoursAreRefused) {
  LogCapture quiet;
  // Entries are numbered from 0 with the faulty ones counted, so the second AUTO is entry 2. The
  // first two are sound and mark the rules: a Talent code of 4 characters and a Color code of 6.
  // LIFEB and SKIN1 have 5 and fit neither, and a "maxLevel" of 100 is one past the limit of 99.
  const TalentCatalogueTable catalogue = TalentCatalogueFile::Read(R"({"entries": [
    {"code": "AUTO", "kind": "Talent", "maxLevel": 10, "basePrice": 100},
    {"code": "SHSK02", "kind": "Color", "maxLevel": 1, "basePrice": 100},
    {"code": "AUTO", "kind": "Talent", "maxLevel": 10, "basePrice": 100},
    {"code": "LIFEB", "kind": "Talent", "maxLevel": 1, "basePrice": 1},
    {"code": "SKIN1", "kind": "Color", "maxLevel": 1, "basePrice": 1},
    {"code": "TURR", "kind": "Talent", "maxLevel": 100, "basePrice": 1}]})", "data/catalogue.json");
  // GOOD's reward is a Color entry and yields nothing. TALENT's code exists but is of the other
  // kind, and UNKNOWN's does not exist; both get the same message. EMPTY has neither objective nor
  // reward and is refused for the objective alone, so a mission may go without a reward.
  const char* kRewards = R"({"missions": [
    {"missionName": "GOOD", "missionObjectives": ["OBJ_A"], "firstTimeBPReward": "SHSK02"},
    {"missionName": "TALENT", "missionObjectives": ["OBJ_A"], "firstTimeBPReward": "AUTO"},
    {"missionName": "UNKNOWN", "missionObjectives": ["OBJ_A"], "firstTimeBPReward": "SHSK99"},
    {"missionName": "EMPTY"}]})";
  DataTable missions("missions.json", kRewards);
  const std::vector<std::string> faults = GameDataCheck::CheckCatalogue(catalogue, missions);
  // Catalogue faults come first in entry order, then the missions' in table order.
  const std::vector<std::string> expected = {
      "data/catalogue.json: entry 2 'AUTO': the code is already used by an earlier entry",
      "data/catalogue.json: entry 3 'LIFEB': a Talent code has 4 characters",
      "data/catalogue.json: entry 4 'SKIN1': a Color code has 6 characters",
      "data/catalogue.json: entry 5 'TURR': \"maxLevel\" must be a whole number from 0 to 99",
      "data/missions.json: mission 'TALENT': the first-time reward 'AUTO' is no Color entry of data/catalogue.json",
      "data/missions.json: mission 'UNKNOWN': the first-time reward 'SHSK99' is no Color entry of data/catalogue.json",
      "data/missions.json: mission 'EMPTY': a mission needs at least one objective"};
  EXPECT_EQ(faults, expected);
}

}  // namespace

// The art census checks the names drawn against the shape table the table check read, or,
// when that read gave a fault, against the table read again: its faults are the census's own
// either way, after the tables'.
TEST(GameDataCheckTest, TheArtCensusUsesTheShapesAsTheTableCheckReadThem) {
  namespace fs = std::filesystem;
  // Replaces the first occurrence of a text in a file, in binary mode so that the other bytes stay
  // as they are. A failed ASSERT returns from the lambda and not from the test: the file is then
  // left unedited and the case carries on, already marked as failed.
  auto edit = [](const fs::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const size_t at = s.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary) << s;
  };
  // An empty "From" text leaves that file as shipped, so a case can edit the shapes, the list of
  // names drawn, or both.
  struct Case {
    const char* what;
    std::string shapesFrom, shapesTo, usedFrom, usedTo;
    std::vector<std::string> art;  // the census's fragments, in order
    bool shapesFault;
  };
  const std::string drawn = "has neither a picture in the art folder nor a shape in the shape table";
  // Changing the shape to "blob" makes the reader skip that entry, so AbandonButton gives a fault
  // on reading and then, being drawn without a shape, one in the census. In the last case it comes
  // before NoSuchShape because that name is inserted after it.
  const Case cases[] = {
      {"a name drawn that has no shape", "", "", "shapes AbandonButton", "shapes AbandonButton\nshapes NoSuchShape",
       {"'NoSuchShape' " + drawn}, false},
      {"a shape its reader skips",
       R"({"name": "AbandonButton", "shape": "roundrect")", R"({"name": "AbandonButton", "shape": "blob")", "", "",
       {"'AbandonButton' " + drawn}, true},
      {"both", R"({"name": "AbandonButton", "shape": "roundrect")", R"({"name": "AbandonButton", "shape": "blob")",
       "shapes AbandonButton", "shapes AbandonButton\nshapes NoSuchShape", {"'AbandonButton' " + drawn, "'NoSuchShape' " + drawn},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = fs::temp_directory_path() / ("game-data-art-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::copy(GAME_SOURCE_DATA_DIR, folder, fs::copy_options::recursive);
    if (!c.shapesFrom.empty()) edit(folder / "shapes.json", c.shapesFrom, c.shapesTo);
    if (!c.usedFrom.empty()) edit(folder / "art" / "used.txt", c.usedFrom, c.usedTo);
    GameData::SetFolder(folder.string());
    std::vector<std::string> faults, art;
    {
      LogCapture quiet;
      faults = GameDataCheck::Run();
      // The census is also run by itself in the same folder, to have its faults apart from the
      // tables' for the comparison below.
      art = GameDataCheck::CheckArt();
    }
    GameData::SetFolder(GAME_SOURCE_DATA_DIR);
    fs::remove_all(folder);
    ASSERT_EQ(art.size(), c.art.size());
    for (size_t i = 0; i < art.size(); ++i) EXPECT_NE(art[i].find(c.art[i]), std::string::npos) << art[i];
    // Makes sure that stepping back from the end by the number of census faults stays within the
    // list.
    ASSERT_GE(faults.size(), art.size());
    EXPECT_EQ(std::vector<std::string>(faults.end() - static_cast<long>(art.size()), faults.end()), art);
    const bool shapesFault = std::any_of(faults.begin(), faults.end(), [](const std::string& f) {
      return f.rfind("data/shapes.json: read: ", 0) == 0;
    });
    EXPECT_EQ(shapesFault, c.shapesFault);
    // Leaves room for no other fault: the totals are 1, 2 and 3 for the three cases, the last
    // being one reading fault and two from the census.
    EXPECT_EQ(faults.size(), art.size() + (c.shapesFault ? 1u : 0u));
  }
}
