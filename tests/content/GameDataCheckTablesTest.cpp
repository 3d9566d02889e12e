/*
 * Feeds broken data tables to GameDataCheck and compares the faults it returns with the expected
 * file, entry and reason. Most tests pass a file name and a text straight to CheckTable, so
 * nothing on disk has to change. CheckAnimationClips is given several files at once, because a
 * state may play a clip from another file. CheckTables runs over a whole data folder, once as
 * shipped and once on a temporary copy with faulty animation files added. That last test switches
 * the global data folder and has to switch it back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/GameDataCheckTables.h"
#include "platform/GameData.h"
#include "platform/Log.h"

namespace {

// Matches by substring in any position of the list, so a case can name just the telling part of a
// fault and other faults may stand beside it.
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
  // One character over the limit, 65 against 64, so the case fails if the check is off by one.
  const std::string longName(GameDataCheck::kMaxNameLength + 1, 'x');
  struct Case { const char* file; std::string text; std::string fault; };
  // The file name chooses which checks a text goes through. The fragments vary in strictness:
  // those ending in "read:" only require that the reading step refused the table, while the longer
  // ones fix the entry and the reason too. The empty formations list appears twice because one
  // text must give two separate faults: the empty list and the missing 'Hunter_01'.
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
      {"animation/ships.json", R"({"clips": [], "controllers": []})", "data/animation/ships.json: read: the table: it holds no clip"},
      {"weapons.json", "[1, 2]", "data/weapons.json: the file: it is not a JSON object"},
  };
  // A failed case doesn't stop the loop, and its message shows the fragment, the number of faults
  // and the first one found.
  for (const Case& c : cases) {
    LogCapture quiet;
    const std::vector<std::string> faults = GameDataCheck::CheckTable(c.file, c.text);
    EXPECT_TRUE(Has(faults, c.fault)) << c.file << ": expected " << c.fault << "\n got " << faults.size()
                                      << " faults" << (faults.empty() ? "" : ", first: " + faults[0]);
  }
}

// A file that can't be opened gives an empty string rather than an error, so callers have to check
// for that where it matters.
std::string ReadShipped(const std::string& file) {
  std::ifstream in(GameData::Path(file), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// An animation file: one clip and one controller playing it, with a piece replaced.
std::string Animation(const std::string& clip = R"("loop": false)", const std::string& state = R"("clip": "C")",
                      const std::string& controller = R"("defaultState": "S")",
                      const std::string& transition = R"("exitTime": 1)", const std::string& mode = R"("mode": "true")") {
  // With the defaults this is a table that passes: state S plays clip C and has a transition to
  // itself when Go is true. Each argument replaces one member, and because arguments are
  // positional, a case that changes a late one repeats the defaults before it.
  return R"({"clips": [{"name": "C", "length": 1, )" + clip + R"(, "curves": []}],
    "controllers": [{"name": "K", "parameters": [{"name": "Go", "type": "bool"}], "states": [{"name": "S", )" + state +
         R"(}], )" + controller + R"(, "transitions": [{"from": "S", "to": "S", )" + transition +
         R"(, "conditions": [{"parameter": "Go", )" + mode + R"(}]}]}]})";
}

// The hub's boards and links, the animation files emptied or with values of the wrong type:
// each is refused naming its file and entry, where the game would otherwise go on with a
// board of zeros, a link that opens nothing, a boss that never comes or a default value.
TEST(GameDataCheckTablesTest, BoardsLinksAndAnimationThatCannotServeAreRefused) {
  // An empty fault means that the text must pass with no faults at all.
  struct Case { std::string file, text, fault; };
  // The first case is the unchanged Animation() text, which must pass. It shows that the refusals
  // of its variants below come from the replaced piece and not from the frame around it.
  std::vector<Case> cases = {
      {"animation/bosses.json", Animation(), ""},
      {"animation/bosses.json", R"({"clips": [], "controllers": [{"name": "K", "states": [{"name": "S"}]}]})",
       "data/animation/bosses.json: read: the table: it holds no clip"},
      {"animation/bosses.json", R"({"clips": [{"name": "C"}], "controllers": []})",
       "data/animation/bosses.json: read: the table: it holds no controller"},
      {"animation/camera.json", Animation(R"("loop": "yes")"),
       "data/animation/camera.json: read: the table: clip 'C': \"loop\" is not true or false"},
      {"animation/camera.json", Animation(R"("loop": false)", R"("clip": {})"),
       "controller 'K', state 'S': \"clip\" is not a text"},
      {"animation/camera.json", Animation(R"("loop": false)", R"("clip": "C")", R"("defaultState": "")"),
       "controller 'K': \"defaultState\" is empty"},
      {"animation/camera.json", Animation(R"("loop": false)", R"("clip": "C")", R"("defaultState": "S")", R"("exitTime": "abc")"),
       "controller 'K', transition S -> S: \"exitTime\" is not a number"},
      {"animation/camera.json",
       Animation(R"("loop": false)", R"("clip": "C")", R"("defaultState": "S")", R"("exitTime": 1)", R"("mode": "")"),
       "controller 'K': transition S -> S has a bad condition"},
      {"animation/camera.json", R"({"clips": {}, "controllers": [{"name": "K", "states": "S"}]})",
       "the table: \"clips\" is not a list"},
      {"challenges.json", "[]", "data/challenges.json: the file: it is not a JSON object"},
      {"challenges.json", "{}", "data/challenges.json: \"challenges\": there is no such list"},
      {"challenges.json", R"({"challenges": []})", "data/challenges.json: \"challenges\": needs the eight categories"},
      {"challenges.json", R"({"challenges": [5]})", "data/challenges.json: challenge 0: \"kind\" is missing"},
      {"challenges.json", R"({"challenges": [{"kind": "Elites", "label": "L", "goals": [1, 2, 3]}]})",
       "data/challenges.json: challenge 0: its \"kind\" must be 'Enemies' (the board's order)"},
      {"leaderboard.json", "[]", "data/leaderboard.json: the file: it is not a JSON object"},
      {"leaderboard.json", "{}", "data/leaderboard.json: \"shipIcons\": needs one picture per hull, 20"},
      {"leaderboard.json", R"({"shipIcons": [], "weaponColors": []})", "data/leaderboard.json: \"weaponColors\": needs one colour"},
      {"leaderboard.json", R"({"shipIcons": [3], "weaponColors": ["red"]})",
       "data/leaderboard.json: \"shipIcons\": \"shipIcons\" holds something that is not a text"},
      {"links.json", "[]", "data/links.json: the file: it is not a JSON object"},
      {"links.json", "{}", "data/links.json: \"storePage\": \"storePage\" is missing"},
      {"links.json", R"({"storePage": "", "socialPage": 7})", "data/links.json: \"storePage\": it is empty"},
      {"links.json", R"({"storePage": "", "socialPage": 7})", "data/links.json: \"socialPage\": \"socialPage\" is not a text"},
  };
  // Every shipped animation file with its clips, or its controllers, emptied.
  for (const auto& entry : std::filesystem::directory_iterator(GameData::Path("animation"))) {
    // The name keeps its "animation/" prefix, since CheckTable is given paths relative to the data
    // folder and its faults repeat them after "data/".
    const std::string file = "animation/" + entry.path().filename().string();
    for (const char* list : {"clips", "controllers"}) {
      // Parsed afresh for each list, so that emptying "controllers" leaves "clips" filled and the
      // fault can only be about the one list.
      nlohmann::json emptied = nlohmann::json::parse(ReadShipped(file));
      emptied[list] = nlohmann::json::array();
      // The fault uses the singular, so the last letter is cut off: "clips" becomes "clip" and
      // "controllers" becomes "controller".
      cases.push_back({file, emptied.dump(),
                       "data/" + file + ": read: the table: it holds no " + std::string(list).substr(0, std::strlen(list) - 1)});
    }
  }
  // Each shipped table cut in half no longer reads.
  for (const char* file : {"challenges.json", "leaderboard.json", "links.json", "animation/bosses.json"}) {
    const std::string text = ReadShipped(file);
    // Half of an empty text is no JSON object either, so a file that couldn't be read might
    // otherwise pass for one that was cut.
    ASSERT_FALSE(text.empty()) << file;
    // The first half keeps the opening brace but loses its closing one, so the parse fails as a
    // whole and no single entry can be blamed.
    cases.push_back({file, text.substr(0, text.size() / 2), std::string("data/") + file + ": the file: it is not a JSON object"});
  }
  for (const Case& c : cases) {
    LogCapture quiet;
    const std::vector<std::string> faults = GameDataCheck::CheckTable(c.file, c.text);
    // Has can't serve here: an empty fragment is found in every fault, so it would be true exactly
    // when there are faults. The whole list is compared with an empty one instead.
    if (c.fault.empty()) {
      EXPECT_EQ(faults, std::vector<std::string>{}) << c.text;
      continue;
    }
    EXPECT_TRUE(Has(faults, c.fault)) << c.file << ": expected " << c.fault << "\n got " << faults.size()
                                      << " faults" << (faults.empty() ? "" : ", first: " + faults[0]);
  }
}

// A controller's state plays a clip of its own file or of another; one in none is refused.
TEST(GameDataCheckTablesTest, AStatePlayingAClipOfNoFileIsRefused) {
  // File a holds the clip "Shared", which its own state plays and which a state of file b borrows.
  const std::string clips = R"({"clips": [{"name": "Shared"}], "controllers": [{"name": "A", "states": [{"name": "S", "clip": "Shared"}]}]})";
  // Three kinds of state: S plays a clip found in the other file, T names a clip found in neither,
  // and Still names no clip at all, which is allowed.
  const std::string other = R"({"clips": [{"name": "Own"}], "controllers": [{"name": "B", "states": [
      {"name": "S", "clip": "Shared"}, {"name": "T", "clip": "Gone"}, {"name": "Still"}]}]})";
  const std::vector<std::string> faults =
      GameDataCheck::CheckAnimationClips({{"animation/a.json", clips}, {"animation/b.json", other}});
  // Comparing the whole list also proves that S and Still raise nothing.
  EXPECT_EQ(faults, std::vector<std::string>{
                        "data/animation/b.json: controller 'B', state 'T': its clip 'Gone' is in no animation file"});
}

}  // namespace

// The check of the data folder reads each animation file once for both of its checks: a
// folder's faults are those of each file on its own, in the order of the files, then those of
// the files against each other, a broken file and a file with faults of its own included.
TEST(GameDataCheckTablesTest, TheFolderCheckOfAnimationFilesAddsUpTheirChecks) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folders.
  const fs::path folder = fs::temp_directory_path() / ("game-data-tables-" + std::to_string(::getpid()));
  // Process ids are reused, so a run that broke off may have left this folder behind. The copy
  // below doesn't overwrite, and would throw on the first file already there.
  fs::remove_all(folder);
  fs::copy(GAME_SOURCE_DATA_DIR, folder, fs::copy_options::recursive);
  // Together these files cover both directions of borrowing: zy_own plays a clip of the later
  // zz_other, and zz_other plays one of the earlier zy_own. CutClip can be seen in the text of
  // aa_cut, but that file doesn't parse, so the state of zy_own that plays it must be refused.
  const std::pair<const char*, std::string> added[] = {
      // Cut short: no table, and nothing in it serves the others.
      {"animation/aa_cut.json", R"({"clips": [{"name": "CutClip"}], "controllers": [{"name": "Cut", "states": [)"},
      // A clip of its own, one that plays nowhere, and a faulty one beside them.
      {"animation/zy_own.json", R"({"clips": [{"name": "ZyOwn"}, {"curves": []}], "controllers": [{"name": "Zy",
          "states": [{"name": "A", "clip": "ZzOther"}, {"name": "B", "clip": "ZyNowhere"}, {"name": "C", "clip": "CutClip"}]}]})"},
      // Plays the first file's clip and its own.
      {"animation/zz_other.json", R"({"clips": [{"name": "ZzOther"}], "controllers": [{"name": "Zz",
          "states": [{"name": "A", "clip": "ZyOwn"}, {"name": "B", "clip": "ZzOther"}]}]})"},
  };
  // The stream is a temporary that closes at the end of the statement, so each file is fully
  // written before CheckTables reads it.
  for (const auto& [file, text] : added) std::ofstream(folder / file) << text;
  // The folder is global to the process, so everything that looks up a path through GameData uses
  // the copy until it is set back.
  GameData::SetFolder(folder.string());
  std::vector<std::string> faults;
  {
    LogCapture quiet;
    faults = GameDataCheck::CheckTables();
  }
  // Set back before anything else, so that later tests read the source data again. The expected
  // faults don't need the copy as the data folder, because CheckTable and CheckAnimationClips are
  // handed the texts themselves.
  GameData::SetFolder(GAME_SOURCE_DATA_DIR);
  std::vector<std::pair<std::string, std::string>> files;
  // Reads the copy directly, added files included, to build the input for the file by file checks.
  for (const auto& entry : fs::directory_iterator(folder / "animation")) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    files.emplace_back("animation/" + entry.path().filename().string(), text.str());
  }
  // The texts are in memory by now, so the copy can go before any expectation has a chance to
  // fail.
  fs::remove_all(folder);
  // A directory is listed in no fixed order, while faults are expected in the order of the file
  // names. Without sorting, the comparison below would depend on the file system.
  std::sort(files.begin(), files.end());
  std::vector<std::string> expected;
  {
    LogCapture quiet;
    // First come the faults of each file alone, in file order. The faults between files are
    // appended after the loop, because they need all the files at once.
    for (const auto& [file, text] : files) {
      const std::vector<std::string> own = GameDataCheck::CheckTable(file, text);
      expected.insert(expected.end(), own.begin(), own.end());
    }
    const std::vector<std::string> across = GameDataCheck::CheckAnimationClips(files);
    expected.insert(expected.end(), across.begin(), across.end());
  }
  // Equality covers order and number as well as wording, so a file's fault reported twice would
  // show. It also means that the tables outside the animation folder add no faults of their own.
  EXPECT_EQ(faults, expected);
  // The remaining checks pin down actual faults, because the comparison above would also hold if
  // both sides missed the same one.
  EXPECT_TRUE(Has(faults, "data/animation/aa_cut.json: the file: it is not a JSON object"));
  EXPECT_TRUE(Has(faults, "data/animation/zy_own.json: read: "));
  EXPECT_TRUE(Has(faults, "data/animation/zy_own.json: controller 'Zy', state 'B': its clip 'ZyNowhere' is in no animation file"));
  EXPECT_TRUE(Has(faults, "data/animation/zy_own.json: controller 'Zy', state 'C': its clip 'CutClip' is in no animation file"));
  // ZzOther is defined in a file that sorts after the one playing it, so clips must be gathered
  // from all files before states are judged.
  EXPECT_FALSE(Has(faults, "'ZzOther' is in no"));
  // The nameless clip gives zy_own a fault of its own, yet its good clip still serves zz_other.
  // Only a file that doesn't parse loses all its clips.
  EXPECT_FALSE(Has(faults, "'ZyOwn' is in no"));
}

// A text too long is named by its place at any depth: members and entries down from the top.
TEST(GameDataCheckTablesTest, ATooLongTextIsNamedByItsPlace) {
  const std::string longName(GameDataCheck::kMaxNameLength + 1, 'n');
  const std::string longText(GameDataCheck::kMaxTextLength + 1, 't');
  // Left open after the last comma: each case adds one member, and the closing brace is put on
  // when the text is handed to CheckTable.
  const std::string texts = R"({"texts": [{"code": "A", "en": "a", "fr": "b"}], "bannedArray": [], )";
  struct Case { std::string extra, fault; };
  // Members add ".name" to the place and list entries add "[index]", counted from 0. In the last
  // case "notes" holds an empty object and then a list, whose first entry has the member "a",
  // which gives notes[1][0].a with the long text under "b". The values of "name" and "clip" are
  // held to 64 characters, the other texts here to 1000.
  const Case cases[] = {
      {R"("notes": {"name": ")" + longName + R"("})", "data/texts.json: the table.notes: \"name\" is longer than 64 characters"},
      {R"("notes": {"deep": [1, {"clip": ")" + longName + R"("}]})",
       "data/texts.json: the table.notes.deep[1]: \"clip\" is longer than 64 characters"},
      {R"("notes": [["x", ")" + longText + R"("]])", "data/texts.json: the table.notes[0]: entry 1 is longer than 1000 characters"},
      {R"("notes": [{}, [{"a": {"b": ")" + longText + R"("}}]])",
       "data/texts.json: the table.notes[1][0].a: \"b\" is longer than 1000 characters"},
  };
  for (const Case& c : cases) {
    LogCapture quiet;
    const std::vector<std::string> faults = GameDataCheck::CheckTable("texts.json", texts + c.extra + "}");
    // The full fault is compared here, not a fragment as in Has, so a place with extra or absent
    // steps in it fails.
    EXPECT_TRUE(std::find(faults.begin(), faults.end(), c.fault) != faults.end())
        << c.fault << "\n got " << faults.size() << " faults" << (faults.empty() ? "" : ", first: " + faults[0]);
  }
}
