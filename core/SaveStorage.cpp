#include "core/SaveStorage.h"

#include <memory>
#include <optional>

#include "core/LocalData.h"
#include "core/SavableManager.h"
#include "core/SaveFolders.h"
#include "core/SavePreferences.h"
#include "core/SaveString.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace {

int g_filesWritten = 0;

// Reads a scrambled save string into `record`. It is unreadable when it is empty or sets no
// field; `clean` says whether it was exactly as the game writes it.
bool ReadSaveString(const std::string& scrambled, PlayerSettings& record, bool& clean, std::string& error) {
  clean = false;
  if (scrambled.empty()) {
    error = "the save holds no save string";
    return false;
  }
  int knownPieces = 0;
  PlayerSettings parsed = SaveString::Read(SaveString::Unscramble(scrambled, &clean), &knownPieces);
  if (knownPieces == 0) {
    error = "the save string holds no known entry";
    return false;
  }
  record = std::move(parsed);
  return true;
}

// The save string held by the file at `path`; false with `error` when there is none.
bool ReadSaveStringOfFile(const std::string& path, std::string& saveString, std::string& error) {
  std::string bytes;
  FileResult read = FileSystem::ReadAll(path, bytes);
  if (!read) {
    error = read.error;
    return false;
  }
  LocalData data;
  if (!LocalData::Deserialize(bytes, data, error)) return false;
  saveString = std::move(data.playerLocalData);
  return true;
}

// Reads the record of one save file. A file that does not hold a LocalData, holds no save
// string, or whose string carries no known entry is unreadable.
bool ReadSaveFile(const std::string& path, PlayerSettings& record, bool& clean, std::string& error) {
  std::string saveString;
  return ReadSaveStringOfFile(path, saveString, error) && ReadSaveString(saveString, record, clean, error);
}

// What keeps the file at `path` from being copied over its backup: the empty text for a save
// file exactly as the game writes it. A damaged file (even one that still loads) never
// replaces the backup.
std::string BackupRefusal(const std::string& path) {
  std::string saveString, error;
  if (!ReadSaveStringOfFile(path, saveString, error)) return error;
  bool clean = false;
  const std::string plain = SaveString::Unscramble(saveString, &clean);
  if (!clean) return "the save file is damaged; the backup is kept";
  int knownPieces = 0;
  SaveString::Read(plain, &knownPieces);
  if (knownPieces == 0) return "the save file holds no known entry; the backup is kept";
  return std::string();
}

// A save killed mid-write leaves its temporary file beside the save or its backup: the next
// start or save in that folder removes it.
void RemoveLeftTemporaries(const std::string& folder) {
  for (const char* name : {SaveStorage::kSaveFileName, SaveStorage::kBackupFileName}) {
    const std::string path = FileSystem::Combine(folder, name);
    if (const int removed = FileSystem::RemoveLeftTemporaries(path); removed > 0)
      Log::Info("removed ", removed, " temporary file(s) of an interrupted save of ", path);
  }
}

// Copies the previous file to the backup when it is a sound save, then writes the save file
// at `path` in place of it. A failed write leaves the previous file as it was.
bool WriteSaveFile(const std::string& path, const std::string& saveString) {
  SaveStorage::FormatterCheck();
  const std::string backupPath = SaveStorage::GetBackUpPath(path);
  Log::Info(backupPath);
  RemoveLeftTemporaries(FileSystem::ParentDirectory(path));
  if (const std::string refusal = BackupRefusal(path); !refusal.empty()) {
    Log::Warn("no backup copy of ", path, ": ", refusal);
  } else if (FileResult copied = FileSystem::Copy(path, backupPath, true); !copied) {
    Log::Warn("no backup copy of ", path, ": ", copied.error);
  }

  LocalData data;
  data.playerLocalData = saveString;
  const std::string bytes = data.Serialize();
  if (bytes.empty()) {
    Log::Error("Uh can't write", "the save string does not fit in the save file");
    return false;
  }
  FileResult written = FileSystem::WriteAllAtomic(path, bytes);
  if (!written) {
    Log::Error("Uh can't write", written.error);
    return false;
  }
  Log::Info("Game saved!");
  ++g_filesWritten;
  return true;
}

// Removes `name` from `folder` when it is there.
void RemoveStale(const std::string& folder, const char* name, const char* what) {
  if (!SaveFolders::FileExists(folder, name)) return;
  const std::string stale = FileSystem::Combine(folder, name);
  FileResult removed = FileSystem::Delete(stale);
  if (removed)
    Log::Info("removed the older ", what, " at ", stale);
  else
    Log::Warn("couldn't remove the older ", what, " at ", stale, ": ", removed.error);
}

// Loading takes the file of the first folder that holds one, so once the save has landed
// in folder `landed`, an older file left in an earlier folder (whose write failed) would be
// loaded in its place, and an older backup there could stand in for the newest save's.
// Both are removed now that the new save is safely on disk.
void RemoveShadowingSaves(const std::vector<std::string>& folders, size_t landed) {
  for (size_t i = 0; i < landed && i < folders.size(); ++i) {
    RemoveStale(folders[i], SaveStorage::kSaveFileName, "save");
    RemoveStale(folders[i], SaveStorage::kBackupFileName, "backup");
  }
}

// The candidate folder that holds `path`, or the number of candidates when none does.
size_t FolderIndexOf(const std::string& path) {
  const std::vector<std::string>& folders = SaveFolders::Candidates();
  const std::string folder = FileSystem::ParentDirectory(path);
  for (size_t i = 0; i < folders.size(); ++i)
    if (FileSystem::ParentDirectory(FileSystem::Combine(folders[i], SaveStorage::kSaveFileName)) == folder) return i;
  return folders.size();
}

// Tries the candidate folders from `pathIndex` on until one takes the file.
bool SaveIntoCandidates(const std::string& relativePath, int pathIndex, const std::string& saveString) {
  const std::vector<std::string>& folders = SaveFolders::Candidates();
  for (size_t i = pathIndex < 0 ? 0 : static_cast<size_t>(pathIndex); i < folders.size(); ++i) {
    const std::string path = FileSystem::Combine(folders[i], relativePath);
    const std::string folder = FileSystem::ParentDirectory(path);
    if (!FileSystem::DirectoryExists(folder)) {
      Log::Info("creating directory: ", folder);
      FileResult created = FileSystem::CreateDirectory(folder);
      if (!created) {
        Log::Warn("couldn't save data to: ", path);
        Log::Error(created.error);
        continue;
      }
    }
    if (WriteSaveFile(path, saveString)) {
      RemoveShadowingSaves(folders, i);
      return true;
    }
    Log::Warn("couldn't save data to: ", path);
  }
  Log::Warn("couldn't save data to any persistent data path");
  return false;
}

// The save string of the current record, or none: without a record nothing is saved, and a
// record the scrambler refuses is a failed save that touches nothing on disk.
std::optional<std::string> SaveStringToWrite() {
  if (!SavableManager::PlayerData) return std::nullopt;
  std::string saveString = SavableManager::WriteData();
  if (saveString.empty()) {
    Log::Error("the save failed: the record could not be written as a save string; nothing on disk was replaced");
    return std::nullopt;
  }
  return saveString;
}

// Writes the preference keys after the file, whether or not a file took the save. When none
// did, the preference copy is newer than any file, and the next start must know it.
std::string FinishSave(const std::string& saveString, bool fileWritten) {
  SavePreferences::MarkFileOlderThanCopy(!fileWritten);
  SavePreferences::SavePlayerPref(saveString);
  return saveString;
}

void MakeCurrent(PlayerSettings&& record) { SavableManager::PlayerData = std::make_unique<PlayerSettings>(std::move(record)); }

void MakeNewRecordCurrent() {
  Log::Info("File not existing, trying to restore by creating a new one");
  MakeCurrent(PlayerSettings());
}

// The record of the backup at `backupPath`; false (logged) when it is missing or unreadable.
bool ReadBackUp(const std::string& backupPath, PlayerSettings& record) {
  if (!FileSystem::FileExists(backupPath)) return false;
  Log::Info("Savable : BackUp found");
  bool clean = false;
  std::string error;
  if (!ReadSaveFile(backupPath, record, clean, error)) {
    Log::Warn("Error while opening saveFile");
    Log::Error(error);
    return false;
  }
  return true;
}

// The record of this device's preference copy; false when there is none or it sets no field.
bool ReadPreferenceCopy(PlayerSettings& record) {
  const std::string copy = SavePreferences::GetPlayerPrefString();
  if (copy.empty()) return false;
  bool clean = false;
  std::string error;
  if (!ReadSaveString(copy, record, clean, error)) {
    Log::Warn("the preference copy of the save is unreadable: ", error);
    return false;
  }
  return true;
}

// The device's save in the one order the game loads it. False when there is none at all.
bool LoadFromDevice() {
  for (const std::string& folder : SaveFolders::Candidates()) RemoveLeftTemporaries(folder);
  PlayerSettings record;
  if (SavePreferences::FileIsOlderThanCopy() && ReadPreferenceCopy(record)) {
    Log::Info("Savable : the last save reached only the preference copy; it is loaded");
    MakeCurrent(std::move(record));
    return true;
  }
  if (std::optional<std::string> file = SaveFolders::GetPersistentFile(SaveStorage::kSaveFileName)) {
    Log::Info("loading the save file ", *file);
    SaveStorage::LoadData(*file, SaveStorage::kSaveFileName);
    return true;
  }
  // No save file: the preference copy holds the same save string as the file did.
  if (ReadPreferenceCopy(record)) {
    MakeCurrent(std::move(record));
    return true;
  }
  // Neither, but a backup is still there: one save old beats starting again from nothing.
  if (std::optional<std::string> backup = SaveFolders::GetPersistentFile(SaveStorage::kBackupFileName)) {
    if (ReadBackUp(*backup, record)) {
      Log::Info("Savable : the save file is missing, its backup was loaded");
      MakeCurrent(std::move(record));
      return true;
    }
  }
  return false;
}

}  // namespace

int SaveStorage::FilesWritten() { return g_filesWritten; }

std::string SaveStorage::SaveData() {
  const std::optional<std::string> saveString = SaveStringToWrite();
  if (!saveString) return std::string();
  if (std::optional<std::string> found = SaveFolders::GetPersistentFile(kSaveFileName)) {
    if (WriteSaveFile(*found, *saveString)) {
      RemoveShadowingSaves(SaveFolders::Candidates(), FolderIndexOf(*found));
      return FinishSave(*saveString, true);
    }
    Log::Warn("couldn't save data to: ", *found);
  }
  return FinishSave(*saveString, SaveIntoCandidates(kSaveFileName, 0, *saveString));
}

std::string SaveStorage::SaveToPathIndex(const std::string& relativePath, int pathIndex) {
  const std::optional<std::string> saveString = SaveStringToWrite();
  if (!saveString) return std::string();
  return FinishSave(*saveString, SaveIntoCandidates(relativePath, pathIndex, *saveString));
}

std::string SaveStorage::SaveDataToPath(const std::string& path) {
  const std::optional<std::string> saveString = SaveStringToWrite();
  if (!saveString) return std::string();
  return FinishSave(*saveString, WriteSaveFile(path, *saveString));
}

std::string SaveStorage::GetBackUpPath(const std::string& path) {
  const size_t fileNameLength = sizeof(kSaveFileName) - 1;
  std::string folder;
  if (path.size() >= fileNameLength) {
    folder = path.substr(0, path.size() - fileNameLength);
  } else {
    // Too short to end with the file's name: the backup goes beside it all the same.
    size_t separator = path.rfind(FileSystem::DirectorySeparator());
    if (separator != std::string::npos) folder = path.substr(0, separator + 1);
  }
  return FileSystem::Combine(folder, kBackupFileName);
}

void SaveStorage::LoadData(const std::string& path, const std::string& /*relativePath*/) {
  FormatterCheck();
  if (path.empty()) {
    MakeNewRecordCurrent();
    return;
  }
  PlayerSettings record;
  bool clean = false;
  std::string error;
  if (ReadSaveFile(path, record, clean, error)) {
    if (!clean)
      Log::Warn("the save file ", path, " is damaged: what could be read is kept, and the next save writes it anew");
    MakeCurrent(std::move(record));
  } else {
    Log::Warn("Error while opening saveFile, trying backUp");
    Log::Error(error);
    // The backup beside this file: a backup elsewhere belongs to another save.
    if (ReadBackUp(GetBackUpPath(path), record)) {
      MakeCurrent(std::move(record));
    } else if (ReadPreferenceCopy(record)) {
      Log::Info("Savable : restoring the save from the preference copy");
      MakeCurrent(std::move(record));
    } else {
      MakeCurrent(PlayerSettings());
    }
  }
  Log::Info("Saved Data Loaded");
}

PlayerSettings SaveStorage::LoadBackUp(const std::string& relativePath) {
  FormatterCheck();
  PlayerSettings record;
  std::optional<std::string> path = SaveFolders::GetPersistentFile(relativePath);
  if (!path || !ReadBackUp(*path, record)) return PlayerSettings();
  return record;
}

bool SaveStorage::LoadDeviceSave() {
  FormatterCheck();
  if (!LoadFromDevice()) return false;
  SavePreferences::LoadPlayerPref();
  return true;
}

bool SaveStorage::IsUsableOnlineCopy(const std::string& onlineReply) {
  if (onlineReply.size() <= 5) return false;
  // Only a save string counts: it descrambles cleanly and starts with the record's first key.
  bool clean = false;
  const std::string plain = SaveString::Unscramble(onlineReply, &clean);
  const std::string firstKey = "gameversion";
  return clean && plain.compare(0, firstKey.size(), firstKey) == 0 &&
         (plain.size() == firstKey.size() || plain[firstKey.size()] == '=' || plain[firstKey.size()] == '|');
}

void SaveStorage::LoadOnlineSaveOrNew(const std::string& onlineReply) {
  if (IsUsableOnlineCopy(onlineReply)) {
    SavableManager::ReadAssignData(onlineReply);
  } else {
    if (onlineReply.size() > 5) Log::Warn("SAVE CHECK: the online copy is not a save string, a new record is made");
    LoadData(std::string(), kSaveFileName);
  }
  SavePreferences::LoadPlayerPref();
}
