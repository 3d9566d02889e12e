#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/LocalData.h"
#include "core/SavableManager.h"
#include "core/SaveScrambler.h"
#include "core/SaveString.h"
#include "platform/Device.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "support/SandboxRoot.h"

namespace {

namespace fs = std::filesystem;
using SM = SavableManager;

const std::string kDeviceId = "0123456789abcdef0123456789abcdef";
const std::string kAppId = "com.spacegame.idle";
const std::string kShared = "/storage/emulated/0/Android/data/" + kAppId + "/files";
const std::string kInternal = "/data/data/" + kAppId + "/files";
const std::string kCard0 = "/storage/sdcard0/Android/data/" + kAppId + "/files";
const std::string kCard1 = "/storage/sdcard1/Android/data/" + kAppId + "/files";
const std::string kDataDir = "/home/player/gamedata";
const std::string kPersistent = kDataDir + "/persistent";

std::string SaveIn(const std::string& folder) { return folder + "/localData.binary"; }
std::string BackupIn(const std::string& folder) { return folder + "/localData_backup.binary"; }

std::string ReadTestFile(const std::string& name) {
  std::ifstream in(std::string(TEST_DATA_DIR) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The device's folders live under a fresh temporary root; the preference store starts empty.
class SaveStorageTest : public ::testing::Test {
protected:
  void SetUp() override {
    root_ = SandboxRoot::Create("save-test");
    ASSERT_FALSE(root_.empty());
    Device::ResetForTests();
    Device::SetDataDirectory(kDataDir);
    Device::SetUniqueIdentifierForTests(kDeviceId);
    Preferences::ResetForTests();
    SM::ResetForTests();
  }
  void TearDown() override {
    SM::ResetForTests();
    Preferences::ResetForTests();
    Device::ResetForTests();
    SandboxRoot::Remove(root_);
  }

  // A phone whose system made the application's folder on the shared storage and on the
  // given memory cards.
  void MakePhone(std::initializer_list<const char*> cards = {}) {
    Device::SetRunsAsInstalledApp(true);
    ASSERT_TRUE(FileSystem::CreateDirectory(FileSystem::ParentDirectory(kShared)));
    for (const char* card : cards)
      ASSERT_TRUE(FileSystem::CreateDirectory("/storage/" + std::string(card) + "/Android/data/" + kAppId));
  }

  static void NewRecord(int currencyA) {
    SM::PlayerData = std::make_unique<PlayerSettings>();
    SM::PlayerData->amountCurrencyA = currencyA;
  }

  // The save string a file holds.
  static std::string StringInFile(const std::string& path) {
    std::string bytes, error;
    LocalData data;
    if (!FileSystem::ReadAll(path, bytes) || !LocalData::Deserialize(bytes, data, error)) return "<unreadable>";
    return data.playerLocalData;
  }
  static int CurrencyInFile(const std::string& path) {
    return SM::ReadData(StringInFile(path)).amountCurrencyA;
  }
  // Loads as the hub's loading does, from a clean slate in memory.
  static void Reload() {
    SM::PlayerData.reset();
    ASSERT_TRUE(SM::LoadDeviceSave());
  }

  std::string root_;
};

TEST_F(SaveStorageTest, FirstSaveOnTheDesktopMakesTheFileAndThePreferenceCopy) {
  EXPECT_EQ(SM::persistentDataPaths(), std::vector<std::string>{kPersistent});
  SM::PlayerData = std::make_unique<PlayerSettings>();
  LogCapture cap;
  const std::string saved = SM::SaveData();
  EXPECT_EQ(saved, SM::WriteData());
  EXPECT_EQ(StringInFile(SaveIn(kPersistent)), saved);
  EXPECT_FALSE(FileSystem::FileExists(BackupIn(kPersistent)));
  EXPECT_TRUE(cap.Contains("no backup copy of " + SaveIn(kPersistent)));
  EXPECT_TRUE(cap.Contains("Game saved!"));
  EXPECT_EQ(Preferences::GetString("local"), kDeviceId + saved);
  EXPECT_EQ(Preferences::GetInt("soundState", -1), 1);
  EXPECT_EQ(Preferences::GetInt("musicState", -1), 1);
  EXPECT_FALSE(Preferences::HasKey("localName"));
  EXPECT_EQ(Preferences::SaveCount(), 1);
}

TEST_F(SaveStorageTest, SavedFileOfANewRecordIsTheGoldenFile) {
  SM::PlayerData = std::make_unique<PlayerSettings>();
  SM::SaveData();
  std::string bytes;
  ASSERT_TRUE(FileSystem::ReadAll(SaveIn(kPersistent), bytes));
  EXPECT_EQ(bytes, ReadTestFile("new_save.binary"));
}

TEST_F(SaveStorageTest, SecondSaveKeepsTheFirstAsBackup) {
  NewRecord(1);
  SM::SaveData();
  NewRecord(2);
  SM::SaveData();
  EXPECT_EQ(CurrencyInFile(SaveIn(kPersistent)), 2);
  EXPECT_EQ(CurrencyInFile(BackupIn(kPersistent)), 1);
  Reload();
  EXPECT_EQ(SM::CurrencyA(), 2);
}

TEST_F(SaveStorageTest, SaveWithoutARecordWritesNothing) {
  LogCapture cap;
  EXPECT_EQ(SM::SaveData(), "");
  EXPECT_FALSE(FileSystem::FileExists(SaveIn(kPersistent)));
  EXPECT_FALSE(Preferences::HasKey("local"));
  EXPECT_FALSE(Preferences::HasKey("soundState"));
  SM::SavePlayerPref("abc");
  EXPECT_TRUE(cap.Contains("SavableManager, no playerData, can't save PlayerPref"));
  EXPECT_FALSE(Preferences::HasKey("local"));
}

TEST_F(SaveStorageTest, PhoneCandidatesComeInOrder) {
  MakePhone({"sdcard1"});
  LogCapture cap;
  EXPECT_EQ(SM::persistentDataPaths(), (std::vector<std::string>{kShared, kCard1, kPersistent}));
  EXPECT_TRUE(cap.Contains("creating directory: " + kShared));
  EXPECT_TRUE(FileSystem::DirectoryExists(kShared));
  EXPECT_EQ(SM::persistentDataPath(), kShared);
  // The list is kept: a folder made later is not seen.
  ASSERT_TRUE(FileSystem::CreateDirectory("/storage/sdcard0/Android/data/" + kAppId));
  EXPECT_EQ(SM::persistentDataPaths().size(), 3u);
}

TEST_F(SaveStorageTest, InternalStorageStandsInForAnUnusableSharedStorage) {
  Device::SetRunsAsInstalledApp(true);
  ASSERT_TRUE(FileSystem::CreateDirectory("/data/data/" + kAppId));
  ASSERT_TRUE(FileSystem::CreateDirectory("/mnt/sdcard/Android/data/" + kAppId));
  EXPECT_EQ(SM::persistentDataPathInternal(), kInternal);
  EXPECT_EQ(SM::persistentDataPathExternal(), "/mnt/sdcard/Android/data/" + kAppId + "/files");

  // A folder that exists but cannot take a file is skipped with a warning.
  ASSERT_TRUE(FileSystem::CreateDirectory(kShared));
  FileSystem::InjectFailure(FileOp::Open, kShared, -1);
  LogCapture cap;
  EXPECT_EQ(SM::GetPersistentDataPath({"storage", "emulated", "0", "Android", "data", kAppId, "files"}),
            std::nullopt);
  EXPECT_TRUE(cap.Contains("persistent data path not writable: " + kShared));
  EXPECT_EQ(SM::GetPersistentDataPath({"no", "parent", "here"}), std::nullopt);
}

TEST_F(SaveStorageTest, FileOnTheMemoryCardOnlyIsUsedThere) {
  MakePhone({"sdcard0"});
  NewRecord(7);
  ASSERT_TRUE(FileSystem::CreateDirectory(kCard0));
  ASSERT_TRUE(SM::SaveDataToPath(SaveIn(kCard0)) != "");
  ASSERT_FALSE(FileSystem::FileExists(SaveIn(kShared)));

  NewRecord(8);
  SM::SaveData();
  EXPECT_FALSE(FileSystem::FileExists(SaveIn(kShared)));
  EXPECT_EQ(CurrencyInFile(SaveIn(kCard0)), 8);
  EXPECT_EQ(CurrencyInFile(BackupIn(kCard0)), 7);
  Reload();
  EXPECT_EQ(SM::CurrencyA(), 8);
  EXPECT_EQ(SM::GetPersistentFile("localData.binary"), SaveIn(kCard0));
  EXPECT_EQ(SM::GetPersistentFile(""), std::nullopt);
}

TEST_F(SaveStorageTest, BackupPathSitsBesideTheFile) {
  struct Case {
    std::string path, backup;
  };
  for (const Case& c : {Case{SaveIn(kShared), BackupIn(kShared)}, Case{"localData.binary", "localData_backup.binary"},
                        Case{"/x/s.bin", "/x/localData_backup.binary"}, Case{"", "localData_backup.binary"},
                        Case{"short", "localData_backup.binary"}}) {
    EXPECT_EQ(SM::GetBackUpPath(c.path), c.backup) << c.path;
  }
}

// Each step of a save made to fail in turn: the previous save stays loadable, and the
// new one is kept somewhere it will be loaded from: the next start loads the new save, from
// the preference copy when no file took it.
TEST_F(SaveStorageTest, FailuresAtEachStepOfASaveLoseNothing) {
  struct Case {
    const char* what;
    FileOp op;
    int count;
    int fileHolds;  // the save file's currency A afterwards
  };
  for (const Case& c : {Case{"backup copy", FileOp::Copy, -1, 2}, Case{"write once", FileOp::Write, 1, 2},
                        Case{"rename once", FileOp::Rename, 1, 2}, Case{"write always", FileOp::Write, -1, 1},
                        Case{"open always", FileOp::Open, -1, 1}, Case{"rename always", FileOp::Rename, -1, 1}}) {
    SCOPED_TRACE(c.what);
    SM::ResetForTests();
    Preferences::ResetForTests();
    fs::remove_all(root_ + kDataDir);
    NewRecord(1);
    ASSERT_NE(SM::SaveData(), "");

    NewRecord(2);
    FileSystem::InjectFailure(c.op, "localData", c.count);
    LogCapture cap;
    const std::string saved = SM::SaveData();
    FileSystem::ClearFailures();

    EXPECT_EQ(saved, SM::WriteData());  // the save string is handed back in every case
    EXPECT_EQ(Preferences::GetString("local"), kDeviceId + saved);
    EXPECT_EQ(SandboxRoot::TemporaryFiles(root_, kPersistent), 0u);
    EXPECT_EQ(CurrencyInFile(SaveIn(kPersistent)), c.fileHolds);
    const bool noFileTookIt = c.fileHolds == 1;
    EXPECT_EQ(Preferences::HasKey("localFileOlder"), noFileTookIt);
    if (noFileTookIt) {
      EXPECT_TRUE(cap.Contains("Uh can't write"));
      EXPECT_TRUE(cap.Contains("couldn't save data to any persistent data path"));
    }
    Reload();
    EXPECT_EQ(SM::CurrencyA(), 2);

    // The next save that reaches the file clears the marker; the file leads again.
    NewRecord(3);
    ASSERT_NE(SM::SaveData(), "");
    EXPECT_FALSE(Preferences::HasKey("localFileOlder"));
    PlayerSettings other;
    other.amountCurrencyA = 9;
    Preferences::SetString("local", kDeviceId + SaveString::Scramble(SaveString::Write(other)));
    Reload();
    EXPECT_EQ(SM::CurrencyA(), 3);
  }
}

TEST_F(SaveStorageTest, FailedFolderFallsBackToTheNextAndItsOldFileIsRetired) {
  MakePhone({"sdcard1"});
  NewRecord(1);
  SM::SaveData();
  ASSERT_TRUE(FileSystem::FileExists(SaveIn(kShared)));

  NewRecord(2);
  FileSystem::InjectFailure(FileOp::Write, kShared, -1);
  FileSystem::InjectFailure(FileOp::Copy, kShared, -1);
  LogCapture cap;
  EXPECT_NE(SM::SaveData(), "");
  FileSystem::ClearFailures();
  EXPECT_TRUE(cap.Contains("couldn't save data to: " + SaveIn(kShared)));
  EXPECT_EQ(CurrencyInFile(SaveIn(kCard1)), 2);
  EXPECT_FALSE(FileSystem::FileExists(SaveIn(kShared)));
  Reload();
  EXPECT_EQ(SM::CurrencyA(), 2);
}

TEST_F(SaveStorageTest, NoUsableFolderStillKeepsThePreferenceCopy) {
  Device::SetRunsAsInstalledApp(true);  // no phone folder exists
  FileSystem::InjectFailure(FileOp::CreateDirectory, "persistent", -1);
  FileSystem::InjectFailure(FileOp::Exists, "persistent", -1);
  NewRecord(3);
  LogCapture cap;
  const std::string saved = SM::SaveData();
  FileSystem::ClearFailures();
  EXPECT_NE(saved, "");
  EXPECT_TRUE(cap.Contains("couldn't save data to any persistent data path"));
  EXPECT_EQ(Preferences::GetString("local"), kDeviceId + saved);
}

// The start-up load order over every mix of main file, backup and preference copy: the
// file (else the backup beside it, else the copy, else a new record), else the copy, else a
// backup left without its file, else nothing (the web copy or a new record follow). A copy
// of this device that carries no known entry is as unreadable as one of another device.
TEST_F(SaveStorageTest, LoadOrderIsFileBackupPreferenceCopyThenNewRecord) {
  enum class State { Missing, Corrupt, Good, NoEntry };
  struct Case {
    State main, backup, copy;
    int expected;  // currency A of the record made current; 140 is a new record
  };
  const Case cases[] = {
      {State::Good, State::Good, State::Good, 1},          {State::Corrupt, State::Good, State::Good, 2},
      {State::Corrupt, State::Missing, State::Good, 3},    {State::Corrupt, State::Corrupt, State::Good, 3},
      {State::Corrupt, State::Corrupt, State::Missing, 140}, {State::Corrupt, State::Missing, State::Corrupt, 140},
      {State::Missing, State::Good, State::Good, 3},       {State::Missing, State::Missing, State::Missing, -1},
      {State::Missing, State::Missing, State::Corrupt, -1}, {State::Good, State::Corrupt, State::Missing, 1},
      {State::Missing, State::Good, State::Missing, 2},     {State::Missing, State::Corrupt, State::Missing, -1},
      {State::Missing, State::Good, State::NoEntry, 2},     {State::Corrupt, State::Missing, State::NoEntry, 140},
      {State::Missing, State::Missing, State::NoEntry, -1}, {State::Missing, State::Good, State::Corrupt, 2},
  };
  auto makeSave = [](int currencyA) {
    PlayerSettings p;
    p.amountCurrencyA = currencyA;
    return SaveString::Scramble(SaveString::Write(p));
  };
  auto fileWith = [](const std::string& saveString) {
    LocalData data;
    data.playerLocalData = saveString;
    return data.Serialize();
  };
  const std::string corruptFiles[] = {"garbage", fileWith(makeSave(9)).substr(0, 40), fileWith(""),
                                      fileWith("!!!!!!!!")};
  int n = 0;
  for (const Case& c : cases) {
    for (const std::string& corrupt : corruptFiles) {
      SCOPED_TRACE(testing::Message() << "case " << n << ", corrupt file of " << corrupt.size() << " bytes");
      SM::ResetForTests();
      Preferences::ResetForTests();
      fs::remove_all(root_ + kPersistent);
      ASSERT_TRUE(FileSystem::CreateDirectory(kPersistent));
      if (c.main != State::Missing)
        FileSystem::WriteAll(SaveIn(kPersistent), c.main == State::Good ? fileWith(makeSave(1)) : corrupt);
      if (c.backup != State::Missing)
        FileSystem::WriteAll(BackupIn(kPersistent), c.backup == State::Good ? fileWith(makeSave(2)) : corrupt);
      if (c.copy == State::Good) Preferences::SetString("local", kDeviceId + makeSave(3));
      if (c.copy == State::Corrupt) Preferences::SetString("local", "someone-else" + makeSave(3));
      if (c.copy == State::NoEntry)
        Preferences::SetString("local", kDeviceId + SaveString::Scramble("nothing|known=here"));

      LogCapture cap;
      const bool loaded = SM::LoadDeviceSave();
      if (c.expected < 0) {
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(SM::SavableState());
        SM::LoadOnlineSaveOrNew("");
        EXPECT_TRUE(cap.Contains("File not existing, trying to restore by creating a new one"));
        EXPECT_EQ(SM::CurrencyA(), 140);
      } else {
        EXPECT_TRUE(loaded);
        EXPECT_EQ(SM::CurrencyA(), c.expected);
      }
      if (c.main == State::Corrupt) {
        EXPECT_TRUE(cap.Contains("Error while opening saveFile, trying backUp"));
        EXPECT_TRUE(cap.Contains("Saved Data Loaded"));
      }
    }
    ++n;
  }
}

TEST_F(SaveStorageTest, UnreadableFileFallsBackWhenItCannotBeRead) {
  NewRecord(1);
  SM::SaveData();
  NewRecord(2);
  SM::SaveData();
  FileSystem::InjectFailure(FileOp::Read, "localData.binary", 1);
  LogCapture cap;
  Reload();
  EXPECT_TRUE(cap.Contains("Savable : BackUp found"));
  EXPECT_EQ(SM::CurrencyA(), 1);
  EXPECT_EQ(SM::LoadBackUp("localData_backup.binary").amountCurrencyA, 1);
  EXPECT_EQ(SM::LoadBackUp("nothing.binary"), PlayerSettings());
}

TEST_F(SaveStorageTest, OnlineReplyIsReadWhenLongerThanFiveCharacters) {
  PlayerSettings p;
  p.amountCurrencyA = 77;
  const std::string online = SaveString::Scramble(SaveString::Write(p));
  SM::LoadOnlineSaveOrNew(online);
  EXPECT_EQ(SM::CurrencyA(), 77);
  for (const std::string& shortReply : {std::string(""), std::string("12345")}) {
    SM::ResetForTests();
    SM::LoadOnlineSaveOrNew(shortReply);
    EXPECT_EQ(SM::CurrencyA(), 140);
  }
}

TEST_F(SaveStorageTest, PreferenceCopyIsAcceptedOnlyFromThisDevice) {
  EXPECT_EQ(SM::GetPlayerPrefString(), "");
  struct Case {
    std::string stored, deviceId, expected;
  };
  for (const Case& c : {Case{kDeviceId + "SAVE", kDeviceId, "SAVE"}, Case{"xx" + kDeviceId + "SAVE", kDeviceId, ""},
                        Case{"ffff" + std::string(28, '0') + "SAVE", kDeviceId, ""}, Case{"SAVE", "", ""},
                        Case{kDeviceId, kDeviceId, ""}}) {
    Preferences::SetString("local", c.stored);
    Device::SetUniqueIdentifierForTests(c.deviceId);
    LogCapture cap;
    EXPECT_EQ(SM::GetPlayerPrefString(), c.expected) << c.stored;
    const bool refused = c.expected.empty() && c.stored != c.deviceId;
    EXPECT_EQ(cap.Contains("SavableManager: Can't get playerPerf save, because of wrong Unique Identifier"), refused)
        << c.stored;
  }
}

TEST_F(SaveStorageTest, PreferenceKeysRestoreNameAndSwitches) {
  NewRecord(1);
  SM::PlayerData->playerName = "Ab";
  SM::SaveData();
  EXPECT_EQ(Preferences::GetString("localName"), "Ab");

  // A record without a name leaves the stored name alone, and loading brings it back.
  NewRecord(1);
  SM::SaveData();
  EXPECT_EQ(Preferences::GetString("localName"), "Ab");
  Preferences::SetInt("soundState", 0);
  Preferences::SetInt("musicState", 5);
  Reload();
  EXPECT_EQ(SM::PlayerName(), "Ab");
  EXPECT_FALSE(SM::SoundState());
  EXPECT_TRUE(SM::MusicState());

  // A name already in the record is kept.
  SM::PlayerData->playerName = "Cd";
  SM::LoadPlayerPref();
  EXPECT_EQ(SM::PlayerName(), "Cd");

  SM::PlayerData.reset();
  LogCapture cap;
  SM::LoadPlayerPref();
  EXPECT_TRUE(cap.Contains("SavableManager, no playerData, can't run PlayerPref"));
}

TEST_F(SaveStorageTest, EmptyPathMakesANewRecord) {
  NewRecord(5);
  LogCapture cap;
  SM::LoadData("", "localData.binary");
  EXPECT_TRUE(cap.Contains("File not existing, trying to restore by creating a new one"));
  EXPECT_EQ(SM::CurrencyA(), 140);
}

// A save file damaged in one character so that a byte falls below the key length: it loads
// (what can be read is kept), it never replaces the backup, and the next save writes a
// clean file again.
TEST_F(SaveStorageTest, ADamagedFileLoadsButNeverReplacesTheBackupAndTheNextSaveIsClean) {
  NewRecord(1);
  SM::SaveData();
  NewRecord(2);
  SM::SaveData();
  std::string damaged = StringInFile(SaveIn(kPersistent));
  damaged[0] = SaveScrambler::Alphabet()[0];  // the first character's high nibble becomes 0
  LocalData data;
  data.playerLocalData = damaged;
  ASSERT_TRUE(FileSystem::WriteAll(SaveIn(kPersistent), data.Serialize()));

  LogCapture cap;
  Reload();
  EXPECT_EQ(SM::CurrencyA(), 2);
  EXPECT_TRUE(cap.Contains("the save file " + SaveIn(kPersistent) + " is damaged"));

  SM::SetCurrencyA(3);
  EXPECT_NE(SM::SaveData(), "");
  EXPECT_TRUE(cap.Contains("no backup copy of " + SaveIn(kPersistent) + ": the save file is damaged"));
  EXPECT_EQ(CurrencyInFile(BackupIn(kPersistent)), 1);
  bool clean = false;
  SaveString::Unscramble(StringInFile(SaveIn(kPersistent)), &clean);
  EXPECT_TRUE(clean);
  EXPECT_EQ(CurrencyInFile(SaveIn(kPersistent)), 3);
  // The file is sound again, so the next save backs it up.
  SM::SaveData();
  EXPECT_EQ(CurrencyInFile(BackupIn(kPersistent)), 3);
}

// After the start fell back from an unreadable file, the next save leaves the backup alone.
TEST_F(SaveStorageTest, TheBackupIsTakenOnlyFromASoundFile) {
  struct Case {
    const char* what;
    bool backupKept;  // else only the preference copy holds the previous save
  };
  for (const Case& c : {Case{"fell back to the backup", true}, Case{"fell back to the preference copy", false}}) {
    SCOPED_TRACE(c.what);
    SM::ResetForTests();
    Preferences::ResetForTests();
    fs::remove_all(root_ + kDataDir);
    NewRecord(1);
    SM::SaveData();
    NewRecord(2);
    SM::SaveData();
    if (!c.backupKept) {
      ASSERT_TRUE(FileSystem::Delete(BackupIn(kPersistent)));
    }
    ASSERT_TRUE(FileSystem::WriteAll(SaveIn(kPersistent), "not a save"));

    Reload();
    EXPECT_EQ(SM::CurrencyA(), c.backupKept ? 1 : 2);
    SM::SetCurrencyA(5);
    EXPECT_NE(SM::SaveData(), "");
    EXPECT_EQ(CurrencyInFile(SaveIn(kPersistent)), 5);
    if (c.backupKept) {
      EXPECT_EQ(CurrencyInFile(BackupIn(kPersistent)), 1);
    } else {
      EXPECT_FALSE(FileSystem::FileExists(BackupIn(kPersistent)));
    }
  }
}

// A record the scrambler refuses (a text put into the record past its setters) is a failed
// save at every entry point: nothing on disk changes, the backup included.
TEST_F(SaveStorageTest, ARefusedSaveStringTouchesNothingOnDisk) {
  NewRecord(1);
  SM::SaveData();
  NewRecord(2);
  SM::SaveData();
  std::string file, backup;
  ASSERT_TRUE(FileSystem::ReadAll(SaveIn(kPersistent), file));
  ASSERT_TRUE(FileSystem::ReadAll(BackupIn(kPersistent), backup));
  const std::string copy = Preferences::GetString("local");
  const int prefSaves = Preferences::SaveCount();

  SM::PlayerData->stringTalentTree = "\xE4\xB8\xAD";  // far above 8 bits
  struct Entry {
    const char* name;
    std::string (*save)();
  };
  for (const Entry& e : {Entry{"SaveData", [] { return SM::SaveData(); }},
                         Entry{"SaveToPathIndex", [] { return SM::SaveToPathIndex("localData.binary", 0); }},
                         Entry{"SaveDataToPath", [] { return SM::SaveDataToPath(SaveIn(kPersistent)); }}}) {
    SCOPED_TRACE(e.name);
    LogCapture cap;
    EXPECT_EQ(e.save(), "");
    EXPECT_TRUE(cap.Contains("the save failed: the record could not be written as a save string"));
    std::string fileNow, backupNow;
    ASSERT_TRUE(FileSystem::ReadAll(SaveIn(kPersistent), fileNow));
    ASSERT_TRUE(FileSystem::ReadAll(BackupIn(kPersistent), backupNow));
    EXPECT_EQ(fileNow, file);
    EXPECT_EQ(backupNow, backup);
    EXPECT_EQ(Preferences::GetString("local"), copy);
    EXPECT_EQ(Preferences::SaveCount(), prefSaves);
  }
}

// A save that fell back to a later folder takes the earlier folder's save and backup with it,
// so a damaged newest save is restored from the backup beside it, never from an older one.
TEST_F(SaveStorageTest, SaveAndBackupAreAlwaysReadFromTheSameFolder) {
  MakePhone({"sdcard1"});
  NewRecord(1);
  SM::SaveData();
  NewRecord(2);
  SM::SaveData();
  ASSERT_EQ(CurrencyInFile(BackupIn(kShared)), 1);

  FileSystem::InjectFailure(FileOp::Write, kShared, -1);
  NewRecord(3);
  SM::SaveData();
  FileSystem::ClearFailures();
  EXPECT_FALSE(FileSystem::FileExists(SaveIn(kShared)));
  EXPECT_FALSE(FileSystem::FileExists(BackupIn(kShared)));
  NewRecord(4);
  SM::SaveData();
  ASSERT_EQ(CurrencyInFile(SaveIn(kCard1)), 4);
  ASSERT_EQ(CurrencyInFile(BackupIn(kCard1)), 3);

  ASSERT_TRUE(FileSystem::WriteAll(SaveIn(kCard1), "not a save"));
  Reload();
  EXPECT_EQ(SM::CurrencyA(), 3);

  // The first folder also loses a backup left there without its file.
  ASSERT_TRUE(FileSystem::WriteAll(BackupIn(kShared), "an older backup"));
  SM::SaveData();
  EXPECT_FALSE(FileSystem::FileExists(BackupIn(kShared)));
}

}  // namespace

namespace {

// A kill during a save leaves its temporary file; the next start (the load) or save in that
// folder removes it, but never one a running copy of the game may still be writing.
TEST_F(SaveStorageTest, TemporaryFilesOfAnInterruptedSaveGoAtTheNextStartOrSave) {
  const std::string dead = std::to_string(2147483646);  // above any process number
  struct Left { std::string name; bool removed; };
  const std::vector<Left> left = {{"localData.binary.tmp-" + dead + "-0a1b2c3d4e5f", true},
                                  {"localData_backup.binary.tmp-" + dead + "-00ff00ff00ff", true},
                                  {"localData.binary.tmp-" + std::to_string(::getpid()) + "-abcdefabcdef", true},
                                  {"localData.binary.tmp-" + std::to_string(::getppid()) + "-abcdefabcdef", false},
                                  {"localData.binary.tmp-notes", false},
                                  {"other.binary.tmp-" + dead + "-0a1b2c3d4e5f", false}};
  auto leave = [&] {
    for (const Left& l : left) ASSERT_TRUE(FileSystem::WriteAll(kPersistent + "/" + l.name, "half a save"));
  };
  auto check = [&](const char* when) {
    for (const Left& l : left)
      EXPECT_EQ(FileSystem::FileExists(kPersistent + "/" + l.name), !l.removed) << when << ": " << l.name;
  };
  NewRecord(7);
  SM::SaveData();
  leave();
  LogCapture cap;
  Reload();
  EXPECT_EQ(SM::CurrencyA(), 7);
  check("at the start");
  EXPECT_TRUE(cap.Contains("temporary file(s) of an interrupted save of " + SaveIn(kPersistent)));
  leave();
  NewRecord(8);
  SM::SaveData();
  check("at the next save");
  EXPECT_EQ(CurrencyInFile(SaveIn(kPersistent)), 8);
}

}  // namespace
