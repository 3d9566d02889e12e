// The key-value store of texts and integers that survives between sessions.
// Values stay in memory until Save() writes them to "preferences.json" in the data folder.
#pragma once
#include <string>

// A key holds either a text or an integer: setting one kind replaces the other, and
// reading a key as the other kind yields the fallback.
// The file is read on first use (or by Load()), so a save never drops keys written by an
// earlier session; the data folder must be chosen before that.
class Preferences {
public:
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int fallback = 0);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Writes every key to the file atomically (a failed write keeps the previous file).
  // Returns false, with a log line, when the file could not be written.
  static bool Save();
  // Replaces the keys in memory with the file's. A missing file gives an empty store;
  // a corrupt one is logged and gives an empty store as well.
  static void Load();
  // The file Save() writes.
  static std::string FilePath();

  // Number of successful Save() calls since the last reset.
  static int SaveCount();
  // An empty store, counted as loaded (the file is not read), and a zero save count.
  static void ResetForTests();
};
