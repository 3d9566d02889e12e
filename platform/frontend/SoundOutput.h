// Plays the game's sounds through SDL2_mixer, loaded when the output opens: every play the audio sources make is heard as
// its clip's rendered voice on a mixer channel, or, for a clip with a music track, as that
// MIDI file through the mixer's FluidSynth decoder and a General MIDI sound font; at the
// source's volume, looping when it loops, cut off when its source stops (music switched off,
// scene left). Without the mixer library or an audio device the game stays silent and says
// so once; without the sound font only the music does.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/Ref.h"
#include "platform/audio/AudioSource.h"
#include "platform/frontend/MixerLibrary.h"

class SoundOutput {
public:
  static constexpr int kChannels = 48;
  // Debian's timgm6mb-soundfont.
  static constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

  ~SoundOutput() { Close(); }
  // The General MIDI sound font the music is played with (before Open).
  void SetSoundFont(std::string path) { soundFont_ = std::move(path); }
  // The mixer's shared library (before Open).
  void SetMixerLibrary(std::string name) { mixerName_ = std::move(name); }
  bool Open();
  void Close();
  bool isOpen() const { return open_; }
  // Whether tracks can be heard (the mixer is open and the sound font is there).
  bool musicReady() const { return musicReady_; }
  // Each frame: stops channels and music whose source stopped, follows volume and mute.
  void Update();
  // Channels playing now (the music not counted).
  int playingChannels() const;
  bool musicPlaying() const;
  // Music files loaded so far (each when its clip is made, or at its first play).
  int loadedTracks() const;

private:
  struct Chunk {
    std::vector<int16_t> samples;  // interleaved stereo
    Mix_Chunk* chunk = nullptr;
  };
  struct Voice {
    Ref<AudioSource> source;
    bool oneShot = false;
    float volumeScale = 1;
  };
  void Play(AudioSource& source, const AudioClip& clip, bool oneShot, float volume);
  void PlayTrack(AudioSource& source, const AudioClip& clip, bool loop, float volume);
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  Mix_Music* TrackFor(const std::string& path);

  const MixerLibrary* mixer_ = nullptr;
  std::string mixerName_ = MixerLibrary::kDefaultName;
  bool open_ = false;
  bool musicReady_ = false;
  std::string soundFont_ = kDefaultSoundFont;
  std::unordered_map<std::string, Chunk> chunks_;
  std::unordered_map<std::string, Mix_Music*> tracks_;
  std::vector<Voice> voices_;
  Voice music_;
};
