// The candidate folders of the save file: the phone's shared or internal storage, the
// first usable memory card, then the platform's persistent data folder. Built once.
#pragma once
#include <optional>
#include <string>
#include <vector>

class SaveFolders {
public:
  SaveFolders() = delete;

  // The separator followed by the components joined by it, when its parent exists and it
  // is (or can be made) a writable folder; none otherwise. Creating it is logged.
  static std::optional<std::string> GetPersistentDataPath(const std::vector<std::string>& components);
  // The phone's shared-storage files folder, else its internal-storage one; off the phone,
  // the platform's persistent data folder.
  static std::optional<std::string> InternalCandidate();
  // The first usable memory-card folder; none off the phone.
  static std::optional<std::string> ExternalCandidate();
  // The candidates in order, without empty or repeated ones; built on first use and kept.
  static const std::vector<std::string>& Candidates();
  static std::optional<std::string> FirstCandidate();

  // The full path of `relativePath` in the first candidate that holds it; none when no
  // candidate does or `relativePath` is empty.
  static std::optional<std::string> GetPersistentFile(const std::string& relativePath);
  // The folder exists and holds the file.
  static bool FileExists(const std::string& folder, const std::string& relativePath);
  static bool IsDirectoryWritable(const std::string& path);

  // Forgets the candidates, so the next use tests the folders again.
  static void ResetForTests();
};
