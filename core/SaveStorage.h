// The binary save file and its backup: saving into the first candidate folder that takes
// the file, and loading with its fallbacks (backup, preference copy, new record).
#pragma once
#include <string>

#include "core/PlayerSettings.h"

class SaveStorage {
public:
  SaveStorage() = delete;

  static constexpr const char kSaveFileName[] = "localData.binary";
  static constexpr const char kBackupFileName[] = "localData_backup.binary";

  // Saves the current record where its file already is, else into the first candidate
  // folder that takes it. The file is replaced atomically after the previous one has been
  // copied to the backup; a folder whose write fails keeps its old file and the next one is
  // tried. The preference keys are written in every case. Returns the scrambled save
  // string, or the empty text without a record.
  static std::string SaveData();
  // Saves into the first candidate folder from `pathIndex` on that takes the file.
  static std::string SaveToPathIndex(const std::string& relativePath, int pathIndex);
  // Backs up and writes the save file at `path`, then writes the preference keys.
  static std::string SaveDataToPath(const std::string& path);
  // The backup's path beside `path` (which ends with the save file's name).
  static std::string GetBackUpPath(const std::string& path);
  // The serialiser keeps no state; kept for the loading sequence, which calls it first.
  static void FormatterCheck() {}

  // Makes the record of the save file at `path` current. An unreadable file falls back to
  // the backup, then to the preference copy, then to a new record. An empty `path` makes a
  // new record current. `relativePath` is not used.
  static void LoadData(const std::string& path, const std::string& relativePath);
  // The record of the backup file found in the candidate folders, or a new record when it
  // is missing or unreadable. Does not make it current.
  static PlayerSettings LoadBackUp(const std::string& relativePath);

  // Save files written since the program started (a session that wrote none and could not
  // keep its preferences either saved nothing).
  static int FilesWritten();

  // The start-up load order of the hub's loading: the save file (with its fallbacks), else
  // the preference copy, then the preference switches. Returns false when neither exists:
  // the loader then asks the web service for its copy and finishes with LoadOnlineSaveOrNew.
  static bool LoadDeviceSave();
  // Reads the web service's reply as the save string when it is longer than 5 characters,
  // else makes a new record; then applies the preference switches. An empty reply stands
  // for a failed request.
  static void LoadOnlineSaveOrNew(const std::string& onlineReply);
  // Whether a reply of the web service is a save string: longer than 5 characters, cleanly
  // descrambled, its first key present. An error page or a damaged copy is no copy.
  static bool IsUsableOnlineCopy(const std::string& onlineReply);
};
