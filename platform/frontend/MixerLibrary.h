// The sound mixer's functions, loaded from its shared library when the sound output opens,
// so a session that never opens one (headless, or without sound) never maps the mixer.
#pragma once
#include <string>

#include <SDL2/SDL_mixer.h>

struct MixerLibrary {
  static constexpr const char* kDefaultName = "libSDL2_mixer-2.0.so.0";

  // The library of that name with every function below, loaded once and kept for the
  // process; nullptr, with one diagnostic, when it does not load or lacks one of them.
  static const MixerLibrary* Load(const std::string& name = kDefaultName);

  decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_SetSoundFonts) SetSoundFonts = nullptr;
  decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_LoadMUS) LoadMUS = nullptr;
  decltype(&::Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_Playing) Playing = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&::Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&::Mix_PlayingMusic) PlayingMusic = nullptr;
  decltype(&::Mix_VolumeMusic) VolumeMusic = nullptr;
};
