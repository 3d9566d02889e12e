#include "platform/frontend/SoundOutput.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/Log.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/VoiceSynth.h"
#include "platform/frontend/MixerLibrary.h"

namespace {
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

float HeardVolume(const AudioSource& source, float scale) { return source.mute() ? 0 : source.volume() * scale; }
}  // namespace

bool SoundOutput::Open() {
  if (open_) return true;
  mixer_ = MixerLibrary::Load(mixerName_);
  if (!mixer_) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warn("sound: no audio device (", SDL_GetError(), "); the game plays silent");
    return false;
  }
  // MIDI goes through FluidSynth only: another decoder would play with other instruments.
  SDL_SetHint("SDL_MIXER_DISABLE_TIMIDITY", "1");
  SDL_SetHint("SDL_MIXER_DISABLE_NATIVEMIDI", "1");
  if (mixer_->OpenAudio(VoiceSynth::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warn("sound: the mixer did not open (", SDL_GetError(), "); the game plays silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mixer_->AllocateChannels(kChannels);
  voices_.assign(kChannels, Voice{});
  open_ = true;
  // The mixer's own default may name a font that is not there, and a track then loads and
  // plays silent: the font is checked here and named to the mixer.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(soundFont_, ec)) {
    Log::Warn("sound: the General MIDI sound font '", soundFont_,
              "' is missing (Debian's timgm6mb-soundfont); the music stays silent");
  } else if (mixer_->SetSoundFonts(soundFont_.c_str()) == 0) {
    Log::Warn("sound: the mixer refused the sound font '", soundFont_, "' (", SDL_GetError(), "); the music stays silent");
  } else {
    musicReady_ = true;
  }
  // Voices are rendered and tracks loaded (a quarter of a second each, with the sound font)
  // as the sound table is read, not at their first play.
  AudioClip::SetLoadListener([this](const AudioClip& clip) {
    if (!clip.track().empty()) {
      if (musicReady_) TrackFor(clip.track());
    } else {
      ChunkFor(clip);
    }
  });
  AudioBackend::SetPlayListener([this](AudioSource& source, const AudioClip& clip, const AudioPlayRecord& record) {
    Play(source, clip, record.oneShot, record.volume);
  });
  return true;
}

void SoundOutput::Close() {
  if (!open_) return;
  AudioBackend::SetPlayListener(nullptr);
  AudioClip::SetLoadListener(nullptr);
  mixer_->HaltChannel(-1);
  mixer_->HaltMusic();
  for (auto& [name, chunk] : chunks_) mixer_->FreeChunk(chunk.chunk);
  chunks_.clear();
  for (auto& [path, track] : tracks_) mixer_->FreeMusic(track);
  tracks_.clear();
  voices_.clear();
  music_ = Voice{};
  mixer_->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  musicReady_ = false;
}

Mix_Chunk* SoundOutput::ChunkFor(const AudioClip& clip) {
  if (auto it = chunks_.find(clip.name()); it != chunks_.end()) return it->second.chunk;
  const std::vector<int16_t>& mono = clip.samples();
  if (mono.empty()) return nullptr;  // no voice: nothing to hear
  Chunk& chunk = chunks_[clip.name()];
  chunk.samples.resize(mono.size() * 2);
  for (size_t i = 0; i < mono.size(); ++i) chunk.samples[2 * i] = chunk.samples[2 * i + 1] = mono[i];
  chunk.chunk = mixer_->QuickLoad_RAW(reinterpret_cast<Uint8*>(chunk.samples.data()),
                                  static_cast<Uint32>(chunk.samples.size() * sizeof(int16_t)));
  return chunk.chunk;
}

Mix_Music* SoundOutput::TrackFor(const std::string& path) {
  if (auto it = tracks_.find(path); it != tracks_.end()) return it->second;
  Mix_Music* track = mixer_->LoadMUS(path.c_str());
  if (!track) Log::Warn("sound: the music '", path, "' could not be loaded (", SDL_GetError(), "); it stays silent");
  tracks_[path] = track;  // a failure is not tried again
  return track;
}

void SoundOutput::PlayTrack(AudioSource& source, const AudioClip& clip, bool loop, float volume) {
  if (!musicReady_) return;
  Mix_Music* track = TrackFor(clip.track());
  if (!track) return;
  // The track starts at its own volume, not at the last one's.
  mixer_->VolumeMusic(MixerVolume(volume));
  if (mixer_->PlayMusic(track, loop ? -1 : 1) != 0) {
    Log::Warn("sound: the music '", clip.track(), "' did not start (", SDL_GetError(), ")");
    return;
  }
  const float sourceVolume = source.mute() ? 0 : source.volume();
  music_ = Voice{Ref<AudioSource>(&source), false, sourceVolume > 0 ? volume / sourceVolume : 1};
}

void SoundOutput::Play(AudioSource& source, const AudioClip& clip, bool oneShot, float volume) {
  const bool loop = !oneShot && source.loop();
  if (!clip.track().empty()) {
    PlayTrack(source, clip, loop, volume);
    return;
  }
  if (!oneShot) {
    // The source's clip starts again: what it played before stops.
    for (int ch = 0; ch < kChannels; ++ch)
      if (!voices_[ch].oneShot && voices_[ch].source == &source) {
        mixer_->HaltChannel(ch);
        voices_[ch] = Voice{};
      }
    if (music_.source == &source) {
      mixer_->HaltMusic();
      music_ = Voice{};
    }
  }
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  const int ch = mixer_->PlayChannel(-1, chunk, loop ? -1 : 0);
  if (ch < 0 || ch >= kChannels) return;  // every channel busy: this one is not heard
  const float sourceVolume = source.mute() ? 0 : source.volume();
  voices_[ch] = Voice{Ref<AudioSource>(&source), oneShot, sourceVolume > 0 ? volume / sourceVolume : 1};
  mixer_->Volume(ch, MixerVolume(volume));
}

void SoundOutput::Update() {
  if (!open_) return;
  for (int ch = 0; ch < kChannels; ++ch) {
    Voice& voice = voices_[ch];
    if (!mixer_->Playing(ch)) {
      voice = Voice{};
      continue;
    }
    if (!voice.source || !voice.source->isPlaying()) {
      mixer_->HaltChannel(ch);
      voice = Voice{};
      continue;
    }
    mixer_->Volume(ch, MixerVolume(HeardVolume(*voice.source, voice.volumeScale)));
  }
  if (music_.source && music_.source->isPlaying() && mixer_->PlayingMusic()) {
    mixer_->VolumeMusic(MixerVolume(HeardVolume(*music_.source, music_.volumeScale)));
  } else if (music_.source || mixer_->PlayingMusic()) {
    // The music switched off, or its source left with its scene.
    mixer_->HaltMusic();
    music_ = Voice{};
  }
}

int SoundOutput::loadedTracks() const {
  return static_cast<int>(std::count_if(tracks_.begin(), tracks_.end(), [](const auto& t) { return t.second != nullptr; }));
}

int SoundOutput::playingChannels() const { return open_ ? mixer_->Playing(-1) : 0; }

bool SoundOutput::musicPlaying() const { return open_ && mixer_->PlayingMusic(); }
