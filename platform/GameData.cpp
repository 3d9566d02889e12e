/*
 * Finds the folder that holds the game's JSON tables and checks that the declared ones can be
 * parsed. Required objects enter their names in one shared State, which also holds the folder set
 * by the caller and the cached result of the last search. Folder() resolves on first use under the
 * mutex, Path() builds on it, and CheckRequired() goes through the names and returns the first
 * problem as a sentence. SetFolder() drops the cached result, but paths handed out earlier keep
 * the old folder.
 */
#include "platform/GameData.h"
#include "platform/JsonDocuments.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

// The install step's layout: the data folder relative to the executable's folder.
#ifndef GAME_INSTALLED_DATA_RELATIVE
#define GAME_INSTALLED_DATA_RELATIVE "../share/spacegame/data"
#endif

namespace {

struct State {
  std::mutex mutex;
  std::string explicitFolder;
  std::string resolved;
  bool isResolved = false;
  std::vector<std::string> required;
};
// A function-local static is built on first use, so Required objects constructed during the static
// initialisation of other source files find it ready, whatever the order.
State& S() {
  static State state;
  return state;
}

bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// An explicit folder is returned without looking whether it exists; CheckRequired() reports that.
// Folder() calls this with the mutex held, so nothing called here may lock it again.
std::string Resolve(const std::string& explicitFolder) {
  if (!explicitFolder.empty()) return explicitFolder;
  const std::string exe = GameData::ExecutableFolder();
  if (exe.empty()) return std::string();
  for (const std::string& candidate : GameData::CandidatesBeside(exe))
    if (IsFolder(candidate)) return candidate;
  return std::string();
}

// What is wrong with one JSON data file, or the empty text.
std::string CheckJsonFile(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return "is missing";
  if (!fs::is_regular_file(file, ec)) return "is not a file";
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // An empty file sets the fail bit on `text`, not on `in`, so it passes this test and is left to
  // the parser.
  if (!in || in.bad()) return "cannot be read";
  if (JsonDocuments::Parse(text.str())->is_discarded()) return "is not valid JSON";
  return std::string();
}

// What is wrong with a required entry: a JSON file, or a folder whose "*.json" files all
// have to be readable (and of which there has to be at least one).
std::string CheckEntry(const fs::path& folder, const std::string& relative, std::string& named) {
  const fs::path path = folder / relative;
  named = relative;
  if (!IsFolder(path)) return CheckJsonFile(path);
  std::error_code ec;
  int files = 0;
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".json") continue;
    ++files;
    if (std::string problem = CheckJsonFile(it->path()); !problem.empty()) {
      named = relative + "/" + it->path().filename().string();
      return problem;
    }
  }
  // Tested before the count, as a folder that can't be opened also leaves `files` at 0.
  if (ec) return "cannot be listed";
  if (files == 0) return "holds no .json file";
  return std::string();
}

}  // namespace

void GameData::SetFolder(const std::string& folder) {
  State& s = S();
  std::error_code ec;
  // Made absolute now, so a later change of the working directory doesn't move the folder; if that
  // fails, the text is kept as given.
  const fs::path absolute = folder.empty() ? fs::path() : fs::absolute(folder, ec).lexically_normal();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.explicitFolder = ec ? folder : absolute.string();
  s.isResolved = false;
}

std::string GameData::Folder() {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.isResolved) {
    s.resolved = Resolve(s.explicitFolder);
    // Set for an empty result too, so a failed search isn't repeated until SetFolder().
    s.isResolved = true;
  }
  return s.resolved;
}

std::string GameData::Path(const std::string& relative) { return (fs::path(Folder()) / relative).string(); }

std::vector<std::string> GameData::CandidatesBeside(const std::string& executableFolder) {
  const fs::path exe(executableFolder);
  // With the default layout "/opt/game/bin" gives "/opt/game/bin/data", then
  // "/opt/game/share/spacegame/data".
  return {(exe / "data").lexically_normal().string(),
          (exe / GAME_INSTALLED_DATA_RELATIVE).lexically_normal().string()};
}

std::string GameData::ExecutableFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return std::string();
  return exe.parent_path().string();
}

GameData::Required::Required(const char* relative) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.required.emplace_back(relative);
}

const std::vector<std::string>& GameData::RequiredFiles() { return S().required; }

std::string GameData::CheckRequired() {
  const std::string folder = Folder();
  if (folder.empty()) {
    std::string looked;
    for (const std::string& c : CandidatesBeside(ExecutableFolder())) looked += (looked.empty() ? "" : ", ") + c;
    return "the game's data folder was not found (looked in " + looked + "); name it with --game-data DIR";
  }
  if (!IsFolder(folder)) return "the game's data folder '" + folder + "' does not exist";
  for (const std::string& relative : RequiredFiles()) {
    std::string named;
    const std::string problem = CheckEntry(folder, relative, named);
    if (!problem.empty()) return "the data file '" + named + "' " + problem + " in the folder '" + folder + "'";
  }
  return std::string();
}
