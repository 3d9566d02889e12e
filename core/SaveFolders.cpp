/*
 * Works out which folders may hold the save and finds files in them. On first use Candidates asks
 * InternalCandidate and ExternalCandidate, which test fixed paths through GetPersistentDataPath,
 * then adds the platform's own folder and keeps the list in one process-wide cache.
 * GetPersistentFile and FirstCandidate read that list, so its order decides which folder wins.
 * Building it can create folders on disk, and a folder that becomes usable later goes unnoticed
 * until ResetForTests.
 */
#include "core/SaveFolders.h"

#include <algorithm>

#include "platform/Device.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace {

// The optional tells "not built yet" from "built but empty", so a device with no usable folder is
// not tested again on each call.
std::optional<std::vector<std::string>>& CachedCandidates() {
  static std::optional<std::vector<std::string>> candidates;
  return candidates;
}

std::vector<std::string> PhoneFolder(std::initializer_list<std::string> head) {
  std::vector<std::string> components(head);
  components.push_back("Android");
  components.push_back("data");
  components.push_back(Device::ApplicationIdentifier());
  components.push_back("files");
  return components;
}

}  // namespace

std::optional<std::string> SaveFolders::GetPersistentDataPath(const std::vector<std::string>& components) {
  const std::string separator(1, FileSystem::DirectorySeparator());
  std::string path = separator;
  for (size_t i = 0; i < components.size(); ++i) {
    if (i > 0) path += separator;
    path += components[i];
  }
  // Tested before anything is created, so a memory card that is absent gets no folder tree: only
  // the last level of the path is ever requested.
  if (!FileSystem::DirectoryExists(FileSystem::ParentDirectory(path))) return std::nullopt;
  if (!FileSystem::DirectoryExists(path)) {
    Log::Info("creating directory: ", path);
    FileResult created = FileSystem::CreateDirectory(path);
    if (!created) {
      Log::Error(created.error);
      return std::nullopt;
    }
  }
  if (!IsDirectoryWritable(path)) {
    Log::Warn("persistent data path not writable: ", path);
    return std::nullopt;
  }
  return path;
}

std::optional<std::string> SaveFolders::InternalCandidate() {
  if (!Device::RunsAsInstalledApp()) {
    std::string persistent = Device::PersistentDataPath();
    if (persistent.empty()) return std::nullopt;
    return persistent;
  }
  // This call may create the folder, so internal storage is left untouched unless shared storage
  // fails.
  std::optional<std::string> shared = GetPersistentDataPath(PhoneFolder({"storage", "emulated", "0"}));
  if (shared) return shared;
  return GetPersistentDataPath({"data", "data", Device::ApplicationIdentifier(), "files"});
}

std::optional<std::string> SaveFolders::ExternalCandidate() {
  if (!Device::RunsAsInstalledApp()) return std::nullopt;
  for (const auto& card : {PhoneFolder({"storage", "sdcard0"}), PhoneFolder({"storage", "sdcard1"}),
                           PhoneFolder({"mnt", "sdcard"})}) {
    std::optional<std::string> folder = GetPersistentDataPath(card);
    if (folder) return folder;
  }
  return std::nullopt;
}

const std::vector<std::string>& SaveFolders::Candidates() {
  std::optional<std::vector<std::string>>& cached = CachedCandidates();
  if (!cached) {
    std::vector<std::string> folders;
    if (std::optional<std::string> internal = InternalCandidate()) folders.push_back(*internal);
    if (std::optional<std::string> external = ExternalCandidate()) folders.push_back(*external);
    std::string persistent = Device::PersistentDataPath();
    // Off the phone InternalCandidate has already given this same path, and without the search it
    // would be listed twice. The match is on the exact text.
    if (!persistent.empty() && std::find(folders.begin(), folders.end(), persistent) == folders.end())
      folders.push_back(persistent);
    cached = std::move(folders);
  }
  return *cached;
}

std::optional<std::string> SaveFolders::FirstCandidate() {
  const std::vector<std::string>& folders = Candidates();
  if (folders.empty()) return std::nullopt;
  return folders.front();
}

std::optional<std::string> SaveFolders::GetPersistentFile(const std::string& relativePath) {
  if (relativePath.empty()) return std::nullopt;
  for (const std::string& folder : Candidates()) {
    if (FileExists(folder, relativePath)) return FileSystem::Combine(folder, relativePath);
  }
  return std::nullopt;
}

bool SaveFolders::FileExists(const std::string& folder, const std::string& relativePath) {
  return FileSystem::DirectoryExists(folder) && FileSystem::FileExists(FileSystem::Combine(folder, relativePath));
}

bool SaveFolders::IsDirectoryWritable(const std::string& path) { return FileSystem::IsDirectoryWritable(path); }

// Candidates returns a reference into this cache, so a reference taken earlier must not be used
// after the reset.
void SaveFolders::ResetForTests() { CachedCandidates().reset(); }
