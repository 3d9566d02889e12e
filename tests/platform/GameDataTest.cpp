/*
 * Checks where GameData looks for its data folder, how it builds paths inside it and which message
 * it gives when a required table is missing or broken. The fixture builds a small complete folder,
 * points GameData at it and afterwards sets the folder to GAME_SOURCE_DATA_DIR, because that
 * setting outlives the test. CheckRequired answers with text, and an empty answer means that
 * nothing is wrong.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/GameData.h"

namespace {

namespace fs = std::filesystem;

// A table this test program needs besides the engine's own "animation" folder.
const GameData::Required kTestTable("test_table.json");

class GameDataTest : public testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "game-data-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern holds
    // the real name only after the call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    fs::create_directories(folder_ / "animation");
    Write("animation/clips.json", "{}");
    Write("test_table.json", R"({"entries": []})");
    GameData::SetFolder(folder_.string());
  }
  void TearDown() override {
    GameData::SetFolder(GAME_SOURCE_DATA_DIR);
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  // The stream creates no folders, so the folder part of the path must exist already.
  void Write(const std::string& relative, const std::string& text) {
    std::ofstream(folder_ / relative, std::ios::binary) << text;
  }

  fs::path folder_;
};

TEST_F(GameDataTest, AnExecutableLooksBesideItselfThenInItsInstallPrefix) {
  EXPECT_EQ(GameData::CandidatesBeside("/opt/game/bin"),
            (std::vector<std::string>{"/opt/game/bin/data", "/opt/game/share/spacegame/data"}));
  // The trailing slash is ignored: the last name, app, is what gives way to share.
  EXPECT_EQ(GameData::CandidatesBeside("/home/me/src/build/release/app/"),
            (std::vector<std::string>{"/home/me/src/build/release/app/data",
                                      "/home/me/src/build/release/share/spacegame/data"}));
  EXPECT_FALSE(GameData::ExecutableFolder().empty());
}

TEST_F(GameDataTest, AFolderNamedByTheGameWinsAndPathsGoInsideIt) {
  EXPECT_EQ(GameData::Folder(), folder_.string());
  EXPECT_EQ(GameData::Path("sounds.json"), (folder_ / "sounds.json").string());
  EXPECT_EQ(GameData::Path("animation/ships.json"), (folder_ / "animation" / "ships.json").string());
}

TEST_F(GameDataTest, EveryRequiredTableMustBeThereAndReadable) {
  EXPECT_EQ(GameData::CheckRequired(), "");
  const std::vector<std::string>& required = GameData::RequiredFiles();
  EXPECT_NE(std::find(required.begin(), required.end(), "animation"), required.end());

  struct Case {
    const char* name;
    // A plain function pointer cannot capture the fixture, so the folder, which is new for each
    // case, is passed in.
    void (*damage)(const fs::path& folder);
    std::string expected;  // without the folder part
  };
  const Case cases[] = {
      {"missing table", [](const fs::path& f) { fs::remove(f / "test_table.json"); },
       "the data file 'test_table.json' is missing"},
      {"table that is not JSON",
       [](const fs::path& f) { std::ofstream(f / "test_table.json") << "{ \"entries\": [ "; },
       "the data file 'test_table.json' is not valid JSON"},
      {"folder instead of a table",
       [](const fs::path& f) {
         // The file has to go first, as a folder cannot be created under a name already taken by a
         // file.
         fs::remove(f / "test_table.json");
         fs::create_directory(f / "test_table.json");
       },
       "the data file 'test_table.json' holds no .json file"},
      {"broken file in a folder of tables",
       [](const fs::path& f) { std::ofstream(f / "animation" / "clips.json") << "not json"; },
       "the data file 'animation/clips.json' is not valid JSON"},
      {"empty folder of tables", [](const fs::path& f) { fs::remove(f / "animation" / "clips.json"); },
       "the data file 'animation' holds no .json file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a whole folder. TearDown comes first because SetUp overwrites folder_,
    // and with it the only record of the old folder to remove.
    TearDown();
    SetUp();
    c.damage(folder_);
    EXPECT_EQ(GameData::CheckRequired(), c.expected + " in the folder '" + folder_.string() + "'");
  }
}

TEST_F(GameDataTest, AMissingDataFolderIsNamed) {
  // Setting a folder that does not exist is accepted; the problem is reported by CheckRequired,
  // which names the folder itself and not the tables absent from it.
  GameData::SetFolder((folder_ / "nowhere").string());
  EXPECT_EQ(GameData::CheckRequired(), "the game's data folder '" + (folder_ / "nowhere").string() + "' does not exist");
}

}  // namespace
