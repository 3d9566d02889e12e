#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameDataCheckTables.h"
#include "platform/Log.h"

namespace {

bool Has(const std::vector<std::string>& faults, const std::string& fragment) {
  for (const std::string& f : faults)
    if (f.find(fragment) != std::string::npos) return true;
  return false;
}

TEST(GameDataCheckTablesTest, TheShippedTablesServe) {
  LogCapture quiet;
  EXPECT_EQ(GameDataCheck::CheckTables(), std::vector<std::string>{});
}

// Tables that parse but could not serve the game are refused, naming the file and the entry.
TEST(GameDataCheckTablesTest, TablesThatCannotServeAreRefusedNamingFileAndEntry) {
  const std::string longName(GameDataCheck::kMaxNameLength + 1, 'x');
  struct Case { const char* file; std::string text; std::string fault; };
  const Case cases[] = {
      {"weapons.json", R"({"streams": [], "shots": [{"name": "Rocket", "mass": 1, "radius": 0.4, "inertia": 0}]})",
       "data/weapons.json: \"streams\": the list is empty"},
      {"weapons.json", R"({"streams": [{"name": "BolterCannon", "rate": 0, "speed": 20, "lifetime": 0.8, "size": 0.15, "angle": 1}], "shots": [{"name": "R", "mass": 1, "radius": 1, "inertia": 0}]})",
       "data/weapons.json: read: the table 'BolterCannon': \"rate\" must be a number above 0"},
      {"catalogue.json", R"({"entries": []})", "data/catalogue.json: \"entries\": the list is empty"},
      {"catalogue.json", R"({"entries": [{"code": "AUTO", "kind": "Talent"}, {"code": "AUTO", "kind": "Talent"}]})",
       "data/catalogue.json: \"entries\" entry 1 'AUTO': an earlier entry has the same name"},
      {"formations.json", R"({"formations": []})", "data/formations.json: \"formations\": the list is empty"},
      {"formations.json", R"({"formations": []})", "the formation 'Hunter_01' is missing"},
      {"drones.json", R"({"drones": [], "restPositions": {}})", "data/drones.json: \"drones\": the list is empty"},
      {"enemy_weapons.json", R"({"weapons": [{"name": "EnemyGun", "speed": -1}]})",
       "data/enemy_weapons.json: read: the table 'EnemyGun': \"speed\" must be a number of 0 or more"},
      {"enemy_weapons.json", R"({"weapons": [{"name": "EnemyGun", "speed": 1}]})",
       "data/enemy_weapons.json: 'DebrisB': \"perBiome\" is missing"},
      {"enemy_weapons.json", R"({"weapons": [{"name": "DebrisB", "value": 3, "initValue": 3, "touchAbsorb": 1, "radius": 0.6, "perBiome": 100000}]})",
       "data/enemy_weapons.json: 'DebrisB': \"perBiome\" is a whole number from 0 to 12"},
      {"enemy_weapons.json", R"({"weapons": [{"name": "DebrisA", "value": 3, "initValue": 3, "touchAbsorb": 0, "radius": 0.6, "perBiome": 1}]})",
       "data/enemy_weapons.json: 'DebrisA': \"touchAbsorb\" is a whole number from 1 to 9999"},
      {"environments.json", R"({"environments": [{"scene": "EnvScene_Moon"}]})",
       "data/environments.json: environment 0 'EnvScene_Moon': \"scene\" is no environment scene"},
      {"environments.json", R"({"environments": [{"scene": "EnvScene_Plain", "back": [2, 0, 0, 30]}]})",
       "environment 0 'EnvScene_Plain': \"back\" is not a colour"},
      {"sounds.json", R"({"sounds": [{"name": "Shot", "typeOfSound": "loud"}]})", "data/sounds.json: read:"},
      {"sounds.json", R"({"sounds": [{"name": "Shot"}, {"name": "Shot"}]})",
       "data/sounds.json: \"sounds\" entry 1 'Shot': an earlier entry has the same name"},
      {"sounds.json", R"({"sounds": [{"name": "Shot", "typeOfSound": "playerSound", "clipLength": 0.2}]})",
       "data/sounds.json: read: the table 'Shot': it needs either a \"voice\" or a \"track\""},
      {"sounds.json", R"({"sounds": [{"name": "Shot", "typeOfSound": "playerSound", "clipLength": 0.2,
          "voice": {"length": 0.2, "layers": [{"wave": "sine", "frequency": 440, "sustain": 0.1}]}}]})",
       "data/sounds.json: read: the table 'Shot': its voice: layer 0: \"decay\" is missing"},
      {"sounds.json", R"({"sounds": [{"name": "MenuBGM", "typeOfSound": "music", "track": "music/Menu.ogg"}]})",
       "data/sounds.json: read: the table 'MenuBGM': \"track\" \"music/Menu.ogg\" is no .mid file"},
      {"shapes.json", R"({"shapes": [{"name": "Hull_0", "shape": "blob"}]})", "data/shapes.json: read:"},
      {"texts.json", R"({"texts": [{"code": "LINE_YES", "en": "Yes"}]})", "data/texts.json: read:"},
      {"texts.json", R"({"texts": [{"code": ")" + longName + R"(", "en": "a", "fr": "b"}], "bannedArray": []})",
       "\"code\" is longer than 64 characters"},
      {"texts.json", R"({"texts": [{"code": "A", "en": ")" + std::string(GameDataCheck::kMaxTextLength + 1, 'a') +
                         R"(", "fr": "b"}], "bannedArray": []})",
       "\"en\" is longer than 1000 characters"},
      {"animation/ships.json", R"({"clips": [], "controllers": []})",
       "data/animation/ships.json: read: the table: it holds no clip and no controller"},
      {"weapons.json", "[1, 2]", "data/weapons.json: the file: it is not a JSON object"},
  };
  for (const Case& c : cases) {
    LogCapture quiet;
    const std::vector<std::string> faults = GameDataCheck::CheckTable(c.file, c.text);
    EXPECT_TRUE(Has(faults, c.fault)) << c.file << ": expected " << c.fault << "\n got " << faults.size()
                                      << " faults" << (faults.empty() ? "" : ", first: " + faults[0]);
  }
}

}  // namespace
