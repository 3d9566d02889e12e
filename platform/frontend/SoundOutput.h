// Plays the game's sounds through SDL2_mixer: every play the audio sources make is heard as
// the generated tone of its clip's name, at the source's volume, looping when it loops, and
// cut off when its source stops (music switched off, scene left). Without an audio device
// the game stays silent and says so once.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "platform/Ref.h"
#include "platform/audio/AudioSource.h"

class SoundOutput {
public:
  static constexpr int kChannels = 48;

  ~SoundOutput() { Close(); }
  bool Open();
  void Close();
  bool isOpen() const { return open_; }
  // Each frame: stops channels whose source stopped, follows volume and mute.
  void Update();
  // Channels playing now.
  int playingChannels() const;

private:
  struct Tone {
    std::vector<int16_t> samples;
    Mix_Chunk* chunk = nullptr;
  };
  struct Voice {
    Ref<AudioSource> source;
    bool oneShot = false;
    float volumeScale = 1;
  };
  void Play(AudioSource& source, const AudioClip& clip, bool oneShot, float volume);
  Mix_Chunk* ToneFor(const AudioClip& clip, bool loop);

  bool open_ = false;
  std::unordered_map<std::string, Tone> tones_;
  std::vector<Voice> voices_;
};
