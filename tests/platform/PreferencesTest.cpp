/*
 * Checks that the key store keeps its values across restarts and copes with damaged files, failed
 * saves and leftovers of interrupted writes. Each test works in its own sandbox directory, which
 * stands behind the "/data" path the store sees. Setters change memory, Save writes the file, and
 * Restart drops the memory and loads again, so what is read after a Restart comes from the file
 * alone.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/Device.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "support/SandboxRoot.h"

namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
  void SetUp() override {
    root_ = SandboxRoot::Create("prefs-test");
    ASSERT_FALSE(root_.empty());
    Device::ResetForTests();
    // The path of the store lies under this directory, so it has to be set before a test saves or
    // loads.
    Device::SetDataDirectory("/data");
    Preferences::ResetForTests();
  }
  void TearDown() override {
    Preferences::ResetForTests();
    Device::ResetForTests();
    SandboxRoot::Remove(root_);
  }
  // What the game would see after a restart.
  static void Restart() {
    Preferences::ResetForTests();
    Preferences::Load();
  }

  // Directory on the host that holds the sandbox; a file the store calls "/data/x" is found under
  // root_ + "/data/x".
  std::string root_;
};

TEST_F(PreferencesTest, KeysSurviveASaveAndALoad) {
  // Bytes that are not valid UTF-8: 0xff and 0xfe never occur in it, and 0xc3 at the end lacks its
  // second byte. They must come back unchanged, although the file is JSON text.
  const std::string invalidUtf8("\xff\xfe name \xc3", 9);
  Preferences::SetString("local", "0123456789abcdef0123456789abcdefAbC-_.");
  Preferences::SetString("localName", "Zoë");
  Preferences::SetString("raw", invalidUtf8);
  Preferences::SetString("empty", "");
  Preferences::SetInt("soundState", 0);
  Preferences::SetInt("max", INT_MAX);
  Preferences::SetInt("min", INT_MIN);
  ASSERT_TRUE(Preferences::Save());
  EXPECT_EQ(Preferences::SaveCount(), 1);
  EXPECT_EQ(Preferences::FilePath(), "/data/preferences.json");
  EXPECT_TRUE(fs::exists(root_ + "/data/preferences.json"));
  // A successful save must not leave its temporary file beside the store.
  EXPECT_EQ(SandboxRoot::TemporaryFiles(root_, "/data"), 0u);

  Restart();
  EXPECT_EQ(Preferences::GetString("local"), "0123456789abcdef0123456789abcdefAbC-_.");
  EXPECT_EQ(Preferences::GetString("localName"), "Zoë");
  EXPECT_EQ(Preferences::GetString("raw"), invalidUtf8);
  EXPECT_TRUE(Preferences::HasKey("empty"));
  EXPECT_EQ(Preferences::GetString("empty", "fallback"), "");
  EXPECT_TRUE(Preferences::HasKey("soundState"));
  // The fallback differs from the stored value on purpose: getting 0 rather than 1 proves that a
  // stored zero is not taken for a missing key.
  EXPECT_EQ(Preferences::GetInt("soundState", 1), 0);
  EXPECT_EQ(Preferences::GetInt("max"), INT_MAX);
  EXPECT_EQ(Preferences::GetInt("min"), INT_MIN);
  EXPECT_FALSE(Preferences::HasKey("musicState"));
  EXPECT_EQ(Preferences::GetInt("musicState", 1), 1);

  // Deleted keys stay deleted once saved.
  Preferences::DeleteKey("localName");
  ASSERT_TRUE(Preferences::Save());
  Restart();
  EXPECT_FALSE(Preferences::HasKey("localName"));
  EXPECT_TRUE(Preferences::HasKey("local"));
  Preferences::DeleteAll();
  EXPECT_FALSE(Preferences::HasKey("local"));
  ASSERT_TRUE(Preferences::Save());
  Restart();
  EXPECT_FALSE(Preferences::HasKey("local"));
}

TEST_F(PreferencesTest, AKeyHoldsOneKindAndTheOtherReadsAsTheFallback) {
  Preferences::SetString("a", "12");
  // The text "12" is not converted to a number; a key of the other kind reads just like a missing
  // one.
  EXPECT_EQ(Preferences::GetInt("a", 7), 7);
  EXPECT_EQ(Preferences::GetString("a"), "12");
  Preferences::SetInt("a", 3);  // replaces the text
  EXPECT_EQ(Preferences::GetString("a", "fb"), "fb");
  EXPECT_EQ(Preferences::GetInt("a"), 3);
  ASSERT_TRUE(Preferences::Save());
  Restart();
  EXPECT_EQ(Preferences::GetString("a", "fb"), "fb");
  EXPECT_EQ(Preferences::GetInt("a"), 3);
}

TEST_F(PreferencesTest, MissingOrCorruptFileStartsEmpty) {
  Preferences::SetInt("x", 1);
  Restart();  // nothing saved yet: no file
  EXPECT_FALSE(Preferences::HasKey("x"));

  // Some of these are broken JSON, while the list and the bare text are valid JSON whose top level
  // is not an object. The cut-off first one shows that no key is salvaged from a damaged file.
  for (const std::string bad : {"{\"x\": 1", "not json", "[1, 2]", "", "\"text\""}) {
    SCOPED_TRACE(bad);
    ASSERT_TRUE(FileSystem::WriteAll(Preferences::FilePath(), bad));
    // Set in memory just before the load, to show that loading a corrupt file empties the store
    // instead of keeping what was there.
    Preferences::SetInt("stale", 1);
    LogCapture cap;
    Preferences::Load();
    EXPECT_TRUE(cap.Contains("corrupt preferences"));
    EXPECT_FALSE(Preferences::HasKey("x"));
    EXPECT_FALSE(Preferences::HasKey("stale"));
  }
}

TEST_F(PreferencesTest, UnreadableValuesAreSkippedAndTheRestKept) {
  // "big" is 2 to the power 32, one step past what 32 bits hold, so it must be refused and not
  // wrapped to 0. Each refused key has to be named in the log, while its readable neighbours are
  // kept.
  ASSERT_TRUE(FileSystem::WriteAll(Preferences::FilePath(),
                                   R"({"ok": 5, "big": 4294967296, "neg": -3, "float": 1.5, "list": [1],)"
                                   R"( "text": "t", "bytes": {"bytes": "zz"}, "null": null})"));
  LogCapture cap;
  Preferences::Load();
  EXPECT_EQ(Preferences::GetInt("ok"), 5);
  EXPECT_EQ(Preferences::GetInt("neg"), -3);
  EXPECT_EQ(Preferences::GetString("text"), "t");
  for (const char* key : {"big", "float", "list", "bytes", "null"}) {
    EXPECT_FALSE(Preferences::HasKey(key)) << key;
    EXPECT_TRUE(cap.Contains(std::string("\"") + key + "\"")) << key;
  }
}

TEST_F(PreferencesTest, AFailedSaveKeepsThePreviousFile) {
  Preferences::SetString("local", "first");
  ASSERT_TRUE(Preferences::Save());
  Preferences::SetString("local", "second");
  // Makes the save fail at a different stage each time: opening, writing, then renaming. None of
  // them may touch the file already in place.
  for (FileOp op : {FileOp::Open, FileOp::Write, FileOp::Rename}) {
    FileSystem::InjectFailure(op, "preferences.json", 1);
    LogCapture cap;
    EXPECT_FALSE(Preferences::Save());
    EXPECT_TRUE(cap.Contains("cannot save preferences"));
  }
  // Failed saves are not counted, so this still shows the one from the start of the test.
  EXPECT_EQ(Preferences::SaveCount(), 1);
  EXPECT_EQ(Preferences::GetString("local"), "second") << "memory keeps the new value";
  Restart();
  EXPECT_EQ(Preferences::GetString("local"), "first");
}

}  // namespace

namespace {

// A kill during a write of the store leaves its temporary file beside it; the next start
// (the load) or write removes it, but never one a running copy of the game may be writing.
TEST_F(PreferencesTest, TemporaryFilesOfAnInterruptedWriteGoAtTheNextStartOrWrite) {
  const std::string dead = std::to_string(2147483646);  // above any process number
  struct Left {
    std::string name;
    bool removed;
  };
  // The number in the name is that of the process that wrote the file. One that no longer runs and
  // the test's own are removed; the parent process is alive, so its file stays. The last name
  // holds no number and is left alone as well.
  const std::vector<Left> left = {{"preferences.json.tmp-" + dead + "-0a1b2c3d4e5f", true},
                                  {"preferences.json.tmp-" + std::to_string(::getpid()) + "-abcdefabcdef", true},
                                  {"preferences.json.tmp-" + std::to_string(::getppid()) + "-abcdefabcdef", false},
                                  {"preferences.json.tmp-notes", false}};
  auto leave = [&] {
    for (const Left& l : left) ASSERT_TRUE(FileSystem::WriteAll("/data/" + l.name, "{\"half"));
  };
  auto check = [&](const char* when) {
    for (const Left& l : left) EXPECT_EQ(FileSystem::FileExists("/data/" + l.name), !l.removed) << when << ": " << l.name;
  };
  Preferences::SetString("local", "kept");
  ASSERT_TRUE(Preferences::Save());
  leave();
  LogCapture cap;
  Restart();
  check("at the start");
  EXPECT_TRUE(cap.Contains("temporary file(s) of an interrupted write of /data/preferences.json"));
  EXPECT_EQ(Preferences::GetString("local"), "kept");

  // The load has already removed the first set, so the files are laid out again to check that a
  // save cleans up on its own.
  leave();
  ASSERT_TRUE(Preferences::Save());
  check("at the next write");
}

}  // namespace
