/*
 * Gives a test a throwaway device root: Create points the file layer at a new folder, and Remove
 * takes the path Create returned.
 */
#include "support/SandboxRoot.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "platform/FileSystem.h"

std::string SandboxRoot::Create(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp fills in the X's in place, so pattern then holds the real path.
  if (!::mkdtemp(pattern.data())) return {};
  FileSystem::SetRoot(pattern);
  return pattern;
}

void SandboxRoot::Remove(const std::string& root) {
  FileSystem::ClearFailures();
  FileSystem::SetRoot("");
  if (root.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

size_t SandboxRoot::TemporaryFiles(const std::string& root, const std::string& gameFolder) {
  size_t count = 0;
  std::error_code ec;
  // A folder that cannot be opened gives 0.
  for (std::filesystem::directory_iterator it(root + gameFolder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().find(".tmp") != std::string::npos) ++count;
  return count;
}
