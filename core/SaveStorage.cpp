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

// What one attempt at writing the save file gave.
struct FileSave {
  bool written = false;
  std::string saveString;  // empty: no current record, nothing to save
};

// Copies the previous file to the backup, then writes the save file at `path` in place of
// it. A failed write leaves the previous file as it was.
FileSave WriteSaveFile(const std::string& path) {
  SaveStorage::FormatterCheck();
  const std::string backupPath = SaveStorage::GetBackUpPath(path);
  Log::Info(backupPath);
  FileResult copied = FileSystem::Copy(path, backupPath, true);
  if (!copied) Log::Warn("no backup copy of ", path, ": ", copied.error);

  FileSave result;
  result.saveString = SavableManager::WriteData();
  if (result.saveString.empty()) return result;

  LocalData data;
  data.playerLocalData = result.saveString;
  const std::string bytes = data.Serialize();
  if (bytes.empty()) {
    Log::Error("Uh can't write", "the save string does not fit in the save file");
    return result;
  }
  FileResult written = FileSystem::WriteAllAtomic(path, bytes);
  if (!written) {
    Log::Error("Uh can't write", written.error);
    return result;
  }
  Log::Info("Game saved!");
  result.written = true;
  return result;
}

// Loading takes the file of the first folder that holds one, so once the save has landed
// in folder `landed`, an older file left in an earlier folder (whose write failed) would
// be loaded in its place. It is removed now that the new save is safely on disk.
void RemoveShadowingSaves(const std::vector<std::string>& folders, size_t landed, const std::string& relativePath) {
  for (size_t i = 0; i < landed; ++i) {
    if (!SaveFolders::FileExists(folders[i], relativePath)) continue;
    const std::string stale = FileSystem::Combine(folders[i], relativePath);
    FileResult removed = FileSystem::Delete(stale);
    if (removed)
      Log::Info("removed the older save at ", stale);
    else
      Log::Warn("couldn't remove the older save at ", stale, ": ", removed.error);
  }
}

// Tries the candidate folders from `pathIndex` on until one takes the file.
FileSave SaveIntoCandidates(const std::string& relativePath, int pathIndex) {
  const std::vector<std::string>& folders = SaveFolders::Candidates();
  FileSave last;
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
    last = WriteSaveFile(path);
    if (last.written) RemoveShadowingSaves(folders, i, relativePath);
    if (last.written || last.saveString.empty()) return last;
    Log::Warn("couldn't save data to: ", path);
  }
  Log::Warn("couldn't save data to any persistent data path");
  // The preference copy still keeps this save.
  if (last.saveString.empty()) last.saveString = SavableManager::WriteData();
  return last;
}

// Writes the preference keys after the file, whether or not a file took the save.
std::string FinishSave(const FileSave& save) {
  if (save.saveString.empty()) return std::string();
  SavePreferences::SavePlayerPref(save.saveString);
  return save.saveString;
}

// Reads the record of one save file. A file that does not hold a LocalData, holds no save
// string, or whose string carries no known entry is unreadable.
bool ReadSaveFile(const std::string& path, PlayerSettings& record, std::string& error) {
  std::string bytes;
  FileResult read = FileSystem::ReadAll(path, bytes);
  if (!read) {
    error = read.error;
    return false;
  }
  LocalData data;
  if (!LocalData::Deserialize(bytes, data, error)) return false;
  if (data.playerLocalData.empty()) {
    error = "the save file holds no save string";
    return false;
  }
  int knownPieces = 0;
  PlayerSettings parsed = SaveString::Read(SaveString::Unscramble(data.playerLocalData), &knownPieces);
  if (knownPieces == 0) {
    error = "the save string holds no known entry";
    return false;
  }
  record = std::move(parsed);
  return true;
}

bool TryLoadBackUp(const std::string& relativePath, PlayerSettings& record) {
  SaveStorage::FormatterCheck();
  std::optional<std::string> path = SaveFolders::GetPersistentFile(relativePath);
  if (!path) return false;
  Log::Info("Savable : BackUp found");
  std::string error;
  if (!ReadSaveFile(*path, record, error)) {
    Log::Warn("Error while opening saveFile");
    Log::Error(error);
    return false;
  }
  return true;
}

void MakeNewRecordCurrent() {
  Log::Info("File not existing, trying to restore by creating a new one");
  SavableManager::PlayerData = std::make_unique<PlayerSettings>();
}

}  // namespace

std::string SaveStorage::SaveData() {
  if (std::optional<std::string> found = SaveFolders::GetPersistentFile(kSaveFileName)) {
    FileSave save = WriteSaveFile(*found);
    if (save.written || save.saveString.empty()) return FinishSave(save);
    Log::Warn("couldn't save data to: ", *found);
  }
  return FinishSave(SaveIntoCandidates(kSaveFileName, 0));
}

std::string SaveStorage::SaveToPathIndex(const std::string& relativePath, int pathIndex) {
  return FinishSave(SaveIntoCandidates(relativePath, pathIndex));
}

std::string SaveStorage::SaveDataToPath(const std::string& path) { return FinishSave(WriteSaveFile(path)); }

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
  std::string error;
  if (ReadSaveFile(path, record, error)) {
    SavableManager::PlayerData = std::make_unique<PlayerSettings>(std::move(record));
  } else {
    Log::Warn("Error while opening saveFile, trying backUp");
    Log::Error(error);
    if (TryLoadBackUp(kBackupFileName, record)) {
      SavableManager::PlayerData = std::make_unique<PlayerSettings>(std::move(record));
    } else if (std::string copy = SavePreferences::GetPlayerPrefString(); !copy.empty()) {
      Log::Info("Savable : restoring the save from the preference copy");
      SavableManager::ReadAssignData(copy);
    } else {
      SavableManager::PlayerData = std::make_unique<PlayerSettings>();
    }
  }
  Log::Info("Saved Data Loaded");
}

PlayerSettings SaveStorage::LoadBackUp(const std::string& relativePath) {
  PlayerSettings record;
  if (!TryLoadBackUp(relativePath, record)) return PlayerSettings();
  return record;
}

bool SaveStorage::LoadDeviceSave() {
  FormatterCheck();
  if (std::optional<std::string> file = SaveFolders::GetPersistentFile(kSaveFileName)) {
    LoadData(*file, kSaveFileName);
    SavePreferences::LoadPlayerPref();
    return true;
  }
  std::string copy = SavePreferences::GetPlayerPrefString();
  if (copy.empty()) return false;
  SavableManager::ReadAssignData(copy);
  SavePreferences::LoadPlayerPref();
  return true;
}

void SaveStorage::LoadOnlineSaveOrNew(const std::string& onlineReply) {
  if (onlineReply.size() > 5) {
    SavableManager::ReadAssignData(onlineReply);
  } else {
    LoadData(std::string(), kSaveFileName);
  }
  SavePreferences::LoadPlayerPref();
}
