/*
 * Copies a sound's settings onto an audio source and plays it, drawing the pitch anew at each
 * start.
 */
#include "core/GameSound.h"

#include "platform/GameObject.h"
#include "core/SoundRandom.h"
#include "platform/Transform.h"
#include "platform/audio/AudioSource.h"

void GameSound::PlaySoundCenter(AudioSource& source) const {
  source.SetClip(soundToPlay);
  source.SetVolume(soundVolume);
  const float low = 1.0f - pitchRandom;
  const float high = 1.0f + pitchRandom;
  source.SetPitch(SoundRandom::Range(low, high));
  source.SetLoop(shouldLoop);
  source.Play();
}

void GameSound::PlaySoundSpace(AudioSource& source, const Vector3& position) const {
  source.SetClip(soundToPlay);
  source.transform().SetPosition(position);
  source.SetVolume(soundVolume);
  // With basePitch 1.2 and pitchRandom 0.1 the pitch lies between 1.1 and 1.3; PlaySoundCenter
  // would use 0.9 to 1.1.
  const float low = basePitch - pitchRandom;
  const float high = basePitch + pitchRandom;
  source.SetPitch(SoundRandom::Range(low, high));
  source.Play();
  source.SetLoop(shouldLoop);
}
