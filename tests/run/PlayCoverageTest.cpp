// Play coverage: the authored missions played headless by the scripted finger from prepared
// saves, the ship kept alive, and for each behaviour of the table the counter that shows it
// happened in play. One play per mission and save; each row of the table names its
// behaviour, the mission, the save and the counter observed, with its least value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "content/DroneContent.h"
#include "content/EnemyWeaponContent.h"
#include "content/RunObjectContent.h"
#include "run/ActionTracker.h"
#include "run/PlayFixture.h"
#include "run/PlayWatch.h"

namespace {

// The saves the table plays with.
enum class SaveKind { Strong, Gunnery, DroneElite, Unarmed, DamageElites, HealElite, Seasoned };

PlayTest::Save SaveOf(SaveKind kind) {
  PlayTest::Save save;
  if (kind == SaveKind::Gunnery) save.weapons = {"Fuser", "Cluster", "Gravity", "Flak"};
  if (kind == SaveKind::DroneElite) save.elites = {4};  // the drone elite: its tether and escorts
  // The damage elite (its beam) and the damage-measuring one; the healer.
  if (kind == SaveKind::DamageElites) save.elites = {3};
  if (kind == SaveKind::HealElite) save.elites = {5};
  // What a player has bought by the time it tries the harder missions: its guns' levels.
  if (kind == SaveKind::Seasoned) save.talents = {{"AUTO", 8}, {"LASE", 8}, {"MISS", 8}, {"GAMM", 8}, {"CRIT", 5}};
  if (kind == SaveKind::Unarmed) {
    save.weapons = {"None"};
    save.attackDrones = save.repairDrones = 0;
  }
  return save;
}

struct Row {
  const char* behaviour;
  const char* mission;
  SaveKind save;
  const char* counter;
  int atLeast;
};

// The table: what must happen in play, where, and what shows it.
const Row kTable[] = {
    {"turret weapons hit (Bolter, Laser, Rocket, Beam)", "ZONE02", SaveKind::Strong, "enemies hurt", 20},
    {"turret weapons hit (Fuser, Cluster)", "ZONE02", SaveKind::Gunnery, "enemies hurt", 20},
    {"gravity wells hold enemies", "ZONE02", SaveKind::Gunnery, "enemies held by a well", 1},
    {"the linker links enemies", "ZONE02", SaveKind::Gunnery, "frames with a link set", 1},
    {"enemy guns fire", "ZONE02", SaveKind::Strong, "enemy gun collisions", 1},
    {"enemy lasers fire", "ZONE03", SaveKind::Strong, EnemyWeaponContent::kLaser, 1},
    {"enemy missiles fire", "ZONE03", SaveKind::Strong, EnemyWeaponContent::kMissile, 1},
    {"enemy beams fire", "ZONE02", SaveKind::DamageElites, EnemyWeaponContent::kBeam, 1},
    {"enemy heals fire", "ZONE02", SaveKind::HealElite, EnemyWeaponContent::kHealCircle, 1},
    {"enemy tethers fire", "ZONE02", SaveKind::DroneElite, EnemyWeaponContent::kTether, 1},
    {"enemy mines are dropped", "ZONE02", SaveKind::Strong, EnemyWeaponContent::kMine, 1},
    {"elites act", "ZONE02", SaveKind::Strong, "elites that fired", 2},
    {"unkilled elites leave", "ZONE02", SaveKind::Strong, "elites gone unkilled", 1},
    {"escorts act", "ZONE02", SaveKind::DroneElite, "escorts that fired", 1},
    {"the special beam strikes", "ZONE02", SaveKind::Strong, "special beam collisions", 1},
    {"repair shields absorb hits", "ZONE02", SaveKind::Strong, "shield hits absorbed", 1},
    {"hearts are collected", "ZONE02", SaveKind::Strong, "clickedHeart", 2},
    {"mission globes are collected", "YIR02", SaveKind::Strong, "gatheredOre", 2},
    {"a boss is beaten by its parts", "YIR06", SaveKind::Strong, "killedBoss", 1},
    {"a boss escapes", "YIR06", SaveKind::Unarmed, "escapes", 1},
    {"a boss ends the run by its final beam", "ZONE01", SaveKind::Unarmed, "final beam ends", 1},
    {"OBJ_FINISH_ZONE", "ZONE01", SaveKind::Strong, "OBJ_FINISH_ZONE met", 1},
    {"OBJ_KILL_ONE_MARKED", "ZONE01", SaveKind::Strong, "OBJ_KILL_ONE_MARKED met", 1},
    {"OBJ_KILL_HALF", "ZONE01", SaveKind::Strong, "OBJ_KILL_HALF met", 1},
    {"OBJ_KILL_MARKED", "YIR01", SaveKind::Strong, "OBJ_KILL_MARKED met", 1},
    {"OBJ_KILL_ENEMIES", "YIR01", SaveKind::Strong, "OBJ_KILL_ENEMIES met", 1},
    {"OBJ_KILL_MARKED (the harder variant)", "YIR01BIS", SaveKind::Seasoned, "OBJ_KILL_MARKED met", 1},
    {"OBJ_COLLECT_ORES", "YIR02", SaveKind::Strong, "OBJ_COLLECT_ORES met", 1},
    {"OBJ_WALL_TURRETS", "YIR03", SaveKind::Strong, "OBJ_WALL_TURRETS met", 1},
    {"OBJ_TURRET_LINES", "YIR03", SaveKind::Strong, "OBJ_TURRET_LINES met", 1},
    {"OBJ_KILL_ALL", "YIR03", SaveKind::Strong, "OBJ_KILL_ALL met", 1},
    {"OBJ_MINIBOSS", "YIR04", SaveKind::Strong, "OBJ_MINIBOSS met", 1},
    {"OBJ_VALIDATED_PHASES", "YIR04", SaveKind::Strong, "OBJ_VALIDATED_PHASES met", 1},
    {"OBJ_RADIOACTIVE", "YIR05", SaveKind::Strong, "OBJ_RADIOACTIVE met", 1},
    {"OBJ_BOSS", "YIR06", SaveKind::Strong, "OBJ_BOSS met", 1},
    {"OBJ_TURRET_FIELD", "YIR06", SaveKind::Strong, "OBJ_TURRET_FIELD met", 1},
    {"OBJ_TURRET_LINES_WIDE", "YIR06", SaveKind::Strong, "OBJ_TURRET_LINES_WIDE met", 1},
    {"OBJ_DISTANCE", "INFINITY", SaveKind::Strong, "OBJ_DISTANCE met", 1},
    {"OBJ_TUTORIAL", "TUTORIAL", SaveKind::Strong, "OBJ_TUTORIAL met", 1},
    // The radioactive mission's drifters, the damage-measuring elite, debris and shootable
    // weapons placed along each biome, and the currency B their debris pays.
    {"radioactive enemies are met", "YIR05", SaveKind::Strong, "radioactive enemies met", 3},
    {"radioactive enemies drift on a random path", "YIR05", SaveKind::Strong, "radioactive enemies drifting", 1},
    {"the damage-measuring elite acts", "ZONE02", SaveKind::DamageElites, "damage-measuring elites that fired", 1},
    {"the damage-measuring elite measures", "ZONE02", SaveKind::DamageElites, "seconds measured by the damage meter", 1},
    {"debris is collected", "YIR05", SaveKind::Strong, "debris touches", 2},
    {"debris is emptied", "YIR05", SaveKind::Strong, "debris emptied", 2},
    {"shootable weapons are shot", "YIR05", SaveKind::Strong, "shootable weapons hit", 1},
    {"shootable weapons are shot down", "YIR05", SaveKind::Strong, "shootable weapons shot down", 1},
    {"currency B is earned", "YIR05", SaveKind::Strong, "resourcesB in the results line", 1},
};

struct PlaySpec {
  const char* mission;
  SaveKind save;
};

void PrintTo(const PlaySpec& p, std::ostream* out) { *out << p.mission << " save " << static_cast<int>(p.save); }

std::vector<PlaySpec> Plays() {
  std::vector<PlaySpec> plays;
  for (const Row& r : kTable) {
    bool known = false;
    for (const PlaySpec& p : plays) known = known || (std::string(p.mission) == r.mission && p.save == r.save);
    if (!known) plays.push_back({r.mission, r.save});
  }
  return plays;
}

class PlayCoverageTest : public PlayTest, public ::testing::WithParamInterface<PlaySpec> {};

TEST_P(PlayCoverageTest, EveryBehaviourOfTheTableHappensInPlay) {
  const PlaySpec& play = GetParam();
  PrepareSave(SaveOf(play.save));
  ASSERT_TRUE(Start(play.mission));
  // The endless run starts at level 75, whose enemies take more than half the ship's life in
  // one hit: its ship gets the life to be kept alive between frames.
  if (std::string(play.mission) == "INFINITY")
    if (Player_Stat* ship = Ship()) ship->maxLifePoints = ship->lifePoints = 1e8f;
  PlayWatch watch;
  // The longer Run missions' first biomes hold what their rows ask for, the endless run's
  // first objective check comes at the end of its first biome; the others play out.
  const std::string mission = play.mission;
  const bool endless = mission == "INFINITY";
  Play(mission == "ZONE02" || mission == "ZONE03" ? 200 : 600, [&] {
    watch.Look();
    if (endless && ActionTracker::instance && ActionTracker::instance->shouldLaunchCheck) stopPlaying = true;
  });
  watch.Finish();
  for (const Row& r : kTable) {
    if (std::string(r.mission) != play.mission || r.save != play.save) continue;
    SCOPED_TRACE(r.behaviour);
    const auto it = watch.counters.find(r.counter);
    EXPECT_GE(it == watch.counters.end() ? 0 : it->second, r.atLeast) << r.behaviour << ": " << r.counter;
  }
}

std::string PlayName(const ::testing::TestParamInfo<PlaySpec>& info) {
  static const char* kSaves[] = {"Strong", "Gunnery", "DroneElite", "Unarmed", "DamageElites", "HealElite", "Seasoned"};
  return std::string(info.param.mission) + "_" + kSaves[static_cast<int>(info.param.save)];
}

INSTANTIATE_TEST_SUITE_P(Table, PlayCoverageTest, ::testing::ValuesIn(Plays()), PlayName);

}  // namespace

namespace {

// The campaign's list of these rows (what the campaign's own play must show of each, or why
// it never does, tools/campaign_rows.py) names every row of the table and no other.
TEST(CampaignRows, NameEveryRowOfTheTableAndNoOther) {
  std::ifstream list(TEST_DATA_DIR "/campaign_rows.txt");
  ASSERT_TRUE(list) << "tests/data/campaign_rows.txt";
  std::set<std::string> listed;
  std::string line;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t bar = line.find(" | ");
    ASSERT_NE(bar, std::string::npos) << line;
    const std::string behaviour = line.substr(0, bar);
    const bool known = std::any_of(std::begin(kTable), std::end(kTable), [&](const Row& r) { return behaviour == r.behaviour; });
    EXPECT_TRUE(known) << "the list names a row the table does not have: " << behaviour;
    // A row the campaign reaches names a counter the table's watch keeps and a least value.
    const std::string rest = line.substr(bar + 3);
    if (rest.rfind("never | ", 0) != 0) {
      EXPECT_EQ(std::count(rest.begin(), rest.end(), '|'), 2) << line;
    }
    listed.insert(behaviour);
  }
  for (const Row& r : kTable) EXPECT_TRUE(listed.count(r.behaviour)) << "the campaign's list lacks the row: " << r.behaviour;
}

// The watch knows two pooled copies by the names their builders give them.
TEST(PlayWatchNames, AreTheBuildersNames) {
  EXPECT_STREQ(PlayWatch::kUltraBeam, DroneContent::kBeam);
  EXPECT_STREQ(PlayWatch::kDebrisBeam, RunObjectContent::kAbsorbBeam);
}

}  // namespace
