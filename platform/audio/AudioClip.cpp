#include "platform/audio/AudioClip.h"

#include "platform/audio/VoiceSynth.h"

namespace {
bool renderOnLoad = false;
}

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : name_(std::move(name)), length_(lengthSeconds > 0 ? lengthSeconds : 0) {}

AudioClip::AudioClip(std::string name, float lengthSeconds, std::optional<SynthVoice> voice, std::string trackPath)
    : AudioClip(std::move(name), lengthSeconds) {
  voice_ = std::move(voice);
  track_ = std::move(trackPath);
  if (renderOnLoad) samples();
}

std::shared_ptr<const AudioClip> AudioClip::WithVoice(const std::string& name, float lengthSeconds, SynthVoice voice) {
  return std::make_shared<const AudioClip>(name, lengthSeconds, std::move(voice), std::string());
}

std::shared_ptr<const AudioClip> AudioClip::WithTrack(const std::string& name, float lengthSeconds, std::string trackPath) {
  return std::make_shared<const AudioClip>(name, lengthSeconds, std::nullopt, std::move(trackPath));
}

const std::vector<int16_t>& AudioClip::samples() const {
  if (!rendered_ && voice_) samples_ = VoiceSynth::Render(*voice_);
  rendered_ = true;
  return samples_;
}

void AudioClip::SetRenderOnLoad(bool on) { renderOnLoad = on; }
