/*
 * Builds clips and renders their voices on demand. Both factories go through the four-argument
 * constructor, which tells the load listener of the clip; the two-argument one tells nobody.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/VoiceSynth.h"

namespace {
AudioClip::LoadListener& Listener() {
  static AudioClip::LoadListener listener;
  return listener;
}
}  // namespace

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : name_(std::move(name)), length_(lengthSeconds > 0 ? lengthSeconds : 0) {}

AudioClip::AudioClip(std::string name, float lengthSeconds, std::optional<SynthVoice> voice, std::string trackPath)
    : AudioClip(std::move(name), lengthSeconds) {
  voice_ = std::move(voice);
  track_ = std::move(trackPath);
  // Comes last, so the listener sees the voice and track already set. The clip is still under
  // construction here, so no shared pointer owns it yet.
  if (Listener() && (voice_ || !track_.empty())) Listener()(*this);
}

std::shared_ptr<const AudioClip> AudioClip::WithVoice(const std::string& name, float lengthSeconds, SynthVoice voice) {
  return std::make_shared<const AudioClip>(name, lengthSeconds, std::move(voice), std::string());
}

std::shared_ptr<const AudioClip> AudioClip::WithTrack(const std::string& name, float lengthSeconds, std::string trackPath) {
  return std::make_shared<const AudioClip>(name, lengthSeconds, std::nullopt, std::move(trackPath));
}

const std::vector<int16_t>& AudioClip::samples() const {
  // The flag, not an empty list, marks the work as done, so a voice that gives no samples is not
  // rendered again.
  if (!rendered_ && voice_) samples_ = VoiceSynth::Render(*voice_);
  rendered_ = true;
  return samples_;
}

void AudioClip::SetLoadListener(LoadListener listener) { Listener() = std::move(listener); }
