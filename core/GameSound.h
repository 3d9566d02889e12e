// One registered sound: its name, clip, kind, volume, pitch range and loop and relaunch
// flags, and the two ways of starting it on an audio source (centred or placed in space).
#pragma once
#include <memory>
#include <string>

#include "core/SoundType.h"
#include "platform/Vector3.h"
#include "platform/audio/AudioClip.h"

class AudioSource;

class GameSound {
public:
  using SoundType = ::SoundType;

  std::string name;
  std::shared_ptr<const AudioClip> soundToPlay;
  SoundType typeOfSound = SoundType::music;
  float soundVolume = 1;
  // Centre of the pitch range of sounds placed in space.
  float basePitch = 1;
  // Half-width of the random pitch range.
  float pitchRandom = 0;
  bool shouldLoop = false;
  // Played again when the music or the sound is switched back on.
  bool shouldRelaunch = false;

  // Clip, volume, a pitch drawn in [1 - pitchRandom, 1 + pitchRandom] (basePitch is not
  // used), looping, then play.
  void PlaySoundCenter(AudioSource& source) const;
  // Clip, the source moved to `position`, volume, a pitch drawn in
  // [basePitch - pitchRandom, basePitch + pitchRandom], play, then looping.
  void PlaySoundSpace(AudioSource& source, const Vector3& position) const;
};
