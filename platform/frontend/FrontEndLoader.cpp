// The game executable's front end: each call goes to the shared module once it is loaded.
// Before that nothing is open, and only opening a window or an off-screen picture loads it.
#include "platform/frontend/FrontEndLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <optional>

#include "platform/GameData.h"
#include "platform/Log.h"
#include "platform/frontend/FrontEndEntry.h"

#ifndef GAME_INSTALLED_FRONTEND_RELATIVE
// Taken relative to the executable's folder, not the working directory; a build may define its own
// value.
#define GAME_INSTALLED_FRONTEND_RELATIVE "../lib/spacegame"
#endif

namespace {
// The first two fields together give three states: not tried yet, tried with a table (loaded), and
// tried with null (failed for good).
struct LoaderState {
  bool tried = false;
  const FrontEndFunctions* functions = nullptr;
  // Empty means nobody chose, so the module keeps its own default.
  std::optional<bool> picturesShown;  // set before the module loaded
};
LoaderState& S() {
  static LoaderState state;
  return state;
}

// Takes the first candidate that is a regular file and checks it step by step; a later candidate
// is not tried when that one fails to load. Each failure after dlopen closes the handle, while on
// success the handle is dropped on purpose, because the returned table and its functions lie
// inside the module.
const FrontEndFunctions* Open() {
  namespace fs = std::filesystem;
  const std::vector<std::string> candidates = FrontEndLoader::CandidatesBeside(GameData::ExecutableFolder());
  std::string path, looked;
  for (const std::string& candidate : candidates) {
    // With an error code the check does not throw, so a path that cannot be examined simply counts
    // as not found.
    std::error_code error;
    if (fs::is_regular_file(candidate, error)) {
      path = candidate;
      break;
    }
    looked += (looked.empty() ? "" : ", ") + candidate;
  }
  const char* consequence = "; no window opens and nothing is drawn";
  if (path.empty()) {
    Log::Error("front end: its module was not found (looked for ", looked, ")", consequence);
    return nullptr;
  }
  // Bound at once, so a library it lacks is named here and never fails in the middle of a frame.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror clears its message when read, so it is called once and the result kept; it may also
    // return null.
    const char* why = dlerror();
    Log::Error("front end: '", path, "' did not load (", why ? why : "unknown error", ")", consequence);
    return nullptr;
  }
  using Entry = const FrontEndFunctions* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(handle, kFrontEndEntryName));
  const FrontEndFunctions* functions = entry ? entry() : nullptr;
  if (!functions) {
    Log::Error("front end: '", path, "' has no entry '", kFrontEndEntryName, "'", consequence);
    dlclose(handle);
    return nullptr;
  }
  // Checked before any function pointer of the table is used. The two sizes lead the struct, so
  // they can be read even from a table of another length, and a changed WindowOptions is caught as
  // well, since OpenWindow passes it across by reference.
  if (functions->tableSize != sizeof(FrontEndFunctions) || functions->optionsSize != sizeof(WindowOptions)) {
    Log::Error("front end: '", path, "' belongs to another build of the game", consequence);
    dlclose(handle);
    return nullptr;
  }
  // Kept for the process: SDL leaves threads and hooks behind it.
  Log::Info("front end: ", path);
  return functions;
}

}  // namespace

// For "/opt/game/bin" and the default install path this gives
// "/opt/game/bin/spacegame-frontend.so", then "/opt/game/lib/spacegame/spacegame-frontend.so". The
// ".." is folded in the text alone, without looking at the disk.
std::vector<std::string> FrontEndLoader::CandidatesBeside(const std::string& executableFolder) {
  const std::filesystem::path exe(executableFolder);
  return {(exe / kFileName).lexically_normal().string(),
          (exe / GAME_INSTALLED_FRONTEND_RELATIVE / kFileName).lexically_normal().string()};
}

const FrontEndFunctions* FrontEndLoader::Load() {
  LoaderState& s = S();
  if (s.tried) return s.functions;
  // Set before the attempt, so a failure is remembered and its diagnostic is not repeated at each
  // call.
  s.tried = true;
  s.functions = Open();
  // A choice made before loading is handed over here, ahead of the caller opening its window or
  // picture, because it only affects what is opened afterwards.
  if (s.functions && s.picturesShown) s.functions->SetPicturesShown(*s.picturesShown);
  return s.functions;
}

bool FrontEndLoader::loaded() { return S().functions != nullptr; }
// Before the first Load both this and loaded() are false, so neither is the opposite of the other.
bool FrontEndLoader::failed() { return S().tried && !S().functions; }

bool FrontEnd::OpenWindow(const WindowOptions& options) {
  // Without a display the module is not even loaded, and `tried` stays false, so OpenOffscreen can
  // still load it later. Once it is loaded, its own OpenWindow decides.
  if (!FrontEndLoader::loaded() && !DisplayPresent()) {
    Log::Info("window: no display (DISPLAY is not set); the game runs headless");
    return false;
  }
  const FrontEndFunctions* f = FrontEndLoader::Load();
  return f && f->OpenWindow(options);
}

bool FrontEnd::OpenOffscreen(int width, int height) {
  const FrontEndFunctions* f = FrontEndLoader::Load();
  return f && f->OpenOffscreen(width, height);
}

bool FrontEnd::SaveScreenshot(const std::string& path) {
  if (S().functions) return S().functions->SaveScreenshot(path);
  Log::Error("screenshot: nothing is drawn, so '", path, "' is not written");
  return false;
}

void FrontEnd::SetPicturesShown(bool shown) {
  // Before loading only the latest choice is kept; afterwards it goes straight to the module.
  if (S().functions) return S().functions->SetPicturesShown(shown);
  S().picturesShown = shown;
}

// Nothing is open, drawn or heard before the module is loaded.
bool FrontEnd::isOpen() { return S().functions && S().functions->isOpen(); }
bool FrontEnd::hasWindow() { return S().functions && S().functions->hasWindow(); }
// False would mean paused, so without a module the answer is true and a headless game keeps
// running.
bool FrontEnd::PumpEvents() { return !S().functions || S().functions->PumpEvents(); }
void FrontEnd::DrawFrame() {
  if (S().functions) S().functions->DrawFrame();
}
int FrontEnd::targetWidth() { return S().functions ? S().functions->targetWidth() : 0; }
int FrontEnd::targetHeight() { return S().functions ? S().functions->targetHeight() : 0; }
double FrontEnd::lastDrawMilliseconds() { return S().functions ? S().functions->lastDrawMilliseconds() : 0; }
double FrontEnd::lastPresentMilliseconds() { return S().functions ? S().functions->lastPresentMilliseconds() : 0; }
int FrontEnd::lastGeometryCalls() { return S().functions ? S().functions->lastGeometryCalls() : 0; }
size_t FrontEnd::pictureAtlasBytes() { return S().functions ? S().functions->pictureAtlasBytes() : 0; }
size_t FrontEnd::picturesDrawn() { return S().functions ? S().functions->picturesDrawn() : 0; }
// Closes what the module opened but leaves it loaded, so a later OpenWindow reuses the same table.
void FrontEnd::Close() {
  if (S().functions) S().functions->Close();
}
