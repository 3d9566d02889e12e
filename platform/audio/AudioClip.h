// A sound as the game knows it: its name, its length in seconds (from the sound table, what
// the headless backend plays) and what a sound output plays for it: a written voice,
// rendered to samples once, or a music track file. Clips are shared by the sources.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/SynthVoice.h"

class AudioClip {
public:
  // A negative length is taken as 0.
  AudioClip(std::string name, float lengthSeconds);
  AudioClip(std::string name, float lengthSeconds, std::optional<SynthVoice> voice, std::string trackPath);
  static std::shared_ptr<const AudioClip> Create(const std::string& name, float lengthSeconds) {
    return std::make_shared<const AudioClip>(name, lengthSeconds);
  }
  static std::shared_ptr<const AudioClip> WithVoice(const std::string& name, float lengthSeconds, SynthVoice voice);
  static std::shared_ptr<const AudioClip> WithTrack(const std::string& name, float lengthSeconds, std::string trackPath);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  const SynthVoice* voice() const { return voice_ ? &*voice_ : nullptr; }
  // The music file played for it (empty: none).
  const std::string& track() const { return track_; }
  // The voice's 16-bit mono samples at VoiceSynth::kSampleRate, rendered at the first call;
  // none without a voice.
  const std::vector<int16_t>& samples() const;

  // A sound output hears here of every clip with a voice or a track as it is made (one
  // listener; an empty function removes it), so that it prepares it then and no play waits.
  using LoadListener = std::function<void(const AudioClip&)>;
  static void SetLoadListener(LoadListener listener);

private:
  std::string name_;
  float length_;
  std::optional<SynthVoice> voice_;
  std::string track_;
  mutable std::vector<int16_t> samples_;
  mutable bool rendered_ = false;
};
