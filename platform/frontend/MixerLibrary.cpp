#include "platform/frontend/MixerLibrary.h"

#include <dlfcn.h>

#include <map>
#include <memory>

#include "platform/Log.h"

namespace {
// Binds one function of the library to its slot; false when the library lacks it.
template <typename Function>
bool Bind(void* handle, const char* symbol, Function& slot, std::string& missing) {
  void* found = dlsym(handle, symbol);
  if (!found) {
    missing += missing.empty() ? symbol : std::string(", ") + symbol;
    return false;
  }
  slot = reinterpret_cast<Function>(found);
  return true;
}

std::unique_ptr<MixerLibrary> Open(const std::string& name) {
  void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    Log::Warn("sound: the mixer library '", name, "' did not load (", why ? why : "unknown error",
              "); the game plays silent");
    return nullptr;
  }
  auto mixer = std::make_unique<MixerLibrary>();
  std::string missing;
  bool all = true;
#define GAME_BIND_MIXER(field) all = Bind(handle, "Mix_" #field, mixer->field, missing) && all
  GAME_BIND_MIXER(OpenAudio);
  GAME_BIND_MIXER(CloseAudio);
  GAME_BIND_MIXER(AllocateChannels);
  GAME_BIND_MIXER(SetSoundFonts);
  GAME_BIND_MIXER(QuickLoad_RAW);
  GAME_BIND_MIXER(FreeChunk);
  GAME_BIND_MIXER(LoadMUS);
  GAME_BIND_MIXER(FreeMusic);
  GAME_BIND_MIXER(PlayChannel);
  GAME_BIND_MIXER(HaltChannel);
  GAME_BIND_MIXER(Playing);
  GAME_BIND_MIXER(Volume);
  GAME_BIND_MIXER(PlayMusic);
  GAME_BIND_MIXER(HaltMusic);
  GAME_BIND_MIXER(PlayingMusic);
  GAME_BIND_MIXER(VolumeMusic);
#undef GAME_BIND_MIXER
  if (!all) {
    Log::Warn("sound: the mixer library '", name, "' lacks ", missing, "; the game plays silent");
    dlclose(handle);
    return nullptr;
  }
  // Kept loaded for the process: the mixer's decoders may leave threads and hooks behind.
  return mixer;
}
}  // namespace

const MixerLibrary* MixerLibrary::Load(const std::string& name) {
  // A library that failed is tried again at the next open, and says so again.
  static std::map<std::string, std::unique_ptr<MixerLibrary>> loaded;
  if (auto it = loaded.find(name); it != loaded.end()) return it->second.get();
  std::unique_ptr<MixerLibrary> mixer = Open(name);
  if (!mixer) return nullptr;
  return loaded.emplace(name, std::move(mixer)).first->second.get();
}
