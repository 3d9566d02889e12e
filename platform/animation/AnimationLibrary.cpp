/*
 * Keeps one process-wide table of clips and one of controllers, both filled from the data folder
 * the first time a lookup or an addition needs them. Loading goes through the files in sorted
 * order, parses each into a temporary batch and stores it by name, then resolves the controllers'
 * clips once every file is in. Clearing the tables or changing the folder makes the next use load
 * again.
 */
#include "platform/animation/AnimationLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "platform/GameData.h"
#include "platform/Log.h"
#include "platform/animation/AnimationJsonReader.h"

namespace {
// The game does not start without its animation data.
const GameData::Required kAnimationFolder("animation");

struct LibraryState {
  std::string dataFolder;  // empty: the game's data folder
  bool loaded = false;
  std::map<std::string, std::shared_ptr<AnimationClip>> clips;
  std::map<std::string, std::shared_ptr<AnimatorController>> controllers;
};
LibraryState& State() {
  static LibraryState state;
  return state;
}

// An entry already stored under the same name is replaced: if a.json and b.json both define
// "walk", b.json is stored later and its clip stays. Holders of the replaced shared_ptr keep the
// old object.
void Store(AnimationFileContents& contents) {
  LibraryState& s = State();
  for (auto& clip : contents.clips) s.clips[clip->name()] = clip;
  for (auto& ctl : contents.controllers) s.controllers[ctl->name()] = ctl;
}

std::vector<std::filesystem::path> DataFiles(const std::string& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::path(folder) / "animation";
  if (!std::filesystem::is_directory(dir, ec)) {
    Log::Warn("animation data folder '", dir.string(), "' not found; no clips or controllers loaded");
    return files;
  }
  // The error_code forms don't throw; an error ends the listing and the files found so far are
  // still returned.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
  std::sort(files.begin(), files.end());  // a fixed order: a later file's name wins
  return files;
}
}  // namespace

void AnimationLibrary::SetDataFolder(const std::string& folder) {
  Clear();
  State().dataFolder = folder;
}

std::string AnimationLibrary::DataFolder() {
  return State().dataFolder.empty() ? GameData::Folder() : State().dataFolder;
}

void AnimationLibrary::EnsureLoaded() {
  LibraryState& s = State();
  if (s.loaded) return;
  // Set before reading, so a lookup made during loading returns here instead of starting a second
  // load. A missing folder is likewise not tried again until Clear().
  s.loaded = true;
  std::vector<std::shared_ptr<AnimatorController>> read;
  for (const auto& path : DataFiles(DataFolder())) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
      Log::Error("animation data file '", path.string(), "' could not be read");
      continue;
    }
    AnimationFileContents contents;
    // The result can be ignored: text that is not a JSON object leaves contents empty, so nothing
    // is stored and the next file is read.
    AnimationJsonReader::Read(text.str(), path.filename().string(), contents);
    read.insert(read.end(), contents.controllers.begin(), contents.controllers.end());
    Store(contents);
  }
  // Clips may live in another file than the controllers that play them.
  for (auto& ctl : read) ctl->ResolveClips();
}

std::shared_ptr<const AnimationClip> AnimationLibrary::FindClip(const std::string& name) {
  EnsureLoaded();
  auto it = State().clips.find(name);
  return it == State().clips.end() ? nullptr : it->second;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::FindController(const std::string& name) {
  EnsureLoaded();
  auto it = State().controllers.find(name);
  return it == State().controllers.end() ? nullptr : it->second;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::GetClip(const std::string& name) {
  auto clip = FindClip(name);
  if (!clip) Log::Error("animation clip '", name, "' not found");
  return clip;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::GetController(const std::string& name) {
  auto ctl = FindController(name);
  if (!ctl) Log::Error("animator controller '", name, "' not found");
  return ctl;
}

void AnimationLibrary::AddClip(std::shared_ptr<AnimationClip> clip) {
  if (!clip) return;
  // Loading first keeps the added clip on top; a later first load would overwrite it with a file's
  // clip of the same name.
  EnsureLoaded();
  State().clips[clip->name()] = std::move(clip);
}

void AnimationLibrary::AddController(std::shared_ptr<AnimatorController> controller) {
  if (!controller) return;
  EnsureLoaded();
  controller->ResolveClips();
  State().controllers[controller->name()] = std::move(controller);
}

bool AnimationLibrary::LoadText(const std::string& json, const std::string& source) {
  EnsureLoaded();
  AnimationFileContents contents;
  if (!AnimationJsonReader::Read(json, source, contents)) return false;
  Store(contents);
  for (auto& ctl : contents.controllers) ctl->ResolveClips();
  return true;
}

// The data folder setting stays, but entries added by code are dropped too and no reload brings
// them back.
void AnimationLibrary::Clear() {
  LibraryState& s = State();
  s.loaded = false;
  s.clips.clear();
  s.controllers.clear();
}
