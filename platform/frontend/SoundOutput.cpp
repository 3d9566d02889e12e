#include "platform/frontend/SoundOutput.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/frontend/ToneGenerator.h"

bool SoundOutput::Open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warn("sound: no audio device (", SDL_GetError(), "); the game plays silent");
    return false;
  }
  if (Mix_OpenAudio(ToneGenerator::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warn("sound: the mixer did not open (", Mix_GetError(), "); the game plays silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  voices_.assign(kChannels, Voice{});
  open_ = true;
  AudioBackend::SetPlayListener([this](AudioSource& source, const AudioClip& clip, const AudioPlayRecord& record) {
    Play(source, clip, record.oneShot, record.volume);
  });
  return true;
}

void SoundOutput::Close() {
  if (!open_) return;
  AudioBackend::SetPlayListener(nullptr);
  Mix_HaltChannel(-1);
  for (auto& [name, tone] : tones_) Mix_FreeChunk(tone.chunk);
  tones_.clear();
  voices_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

Mix_Chunk* SoundOutput::ToneFor(const AudioClip& clip, bool loop) {
  const std::string key = clip.name() + (loop ? "#loop" : "");
  if (auto it = tones_.find(key); it != tones_.end()) return it->second.chunk;
  Tone& tone = tones_[key];
  tone.samples = ToneGenerator::Generate(clip.name(), clip.length(), loop);
  tone.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(tone.samples.data()),
                                 static_cast<Uint32>(tone.samples.size() * sizeof(int16_t)));
  return tone.chunk;
}

void SoundOutput::Play(AudioSource& source, const AudioClip& clip, bool oneShot, float volume) {
  const bool loop = !oneShot && source.loop();
  if (!oneShot) {
    // The source's clip starts again: what it played before stops.
    for (int ch = 0; ch < kChannels; ++ch)
      if (!voices_[ch].oneShot && voices_[ch].source == &source) {
        Mix_HaltChannel(ch);
        voices_[ch] = Voice{};
      }
  }
  Mix_Chunk* chunk = ToneFor(clip, loop);
  if (!chunk) return;
  const int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (ch < 0 || ch >= kChannels) return;  // every channel busy: this one is not heard
  const float sourceVolume = source.mute() ? 0 : source.volume();
  voices_[ch] = Voice{Ref<AudioSource>(&source), oneShot, sourceVolume > 0 ? volume / sourceVolume : 1};
  Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SoundOutput::Update() {
  if (!open_) return;
  for (int ch = 0; ch < kChannels; ++ch) {
    Voice& voice = voices_[ch];
    if (!Mix_Playing(ch)) {
      voice = Voice{};
      continue;
    }
    if (!voice.source || !voice.source->isPlaying()) {
      Mix_HaltChannel(ch);
      voice = Voice{};
      continue;
    }
    const float volume = voice.source->mute() ? 0 : voice.source->volume() * voice.volumeScale;
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  }
}

int SoundOutput::playingChannels() const { return open_ ? Mix_Playing(-1) : 0; }
