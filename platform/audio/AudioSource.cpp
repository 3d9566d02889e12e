/*
 * Holds the playback state of one source: a main clip with a position, and a list of one-shots
 * with their own. Play and PlayOneShot note the current frame and report to AudioBackend, which
 * from then on calls Advance once a frame until nothing sounds. Disabling the source stops
 * everything.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/Time.h"
#include "platform/audio/AudioBackend.h"

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_),
      mute_(other.mute_) {}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  // Setting the same clip again lets it play on. A different one ends the main clip only;
  // one-shots continue.
  if (clip == clip_) return;
  playing_ = false;
  position_ = 0;
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) { volume_ = Mathf::Clamp(volume, 0.0f, 1.0f); }
void AudioSource::SetPitch(float pitch) { pitch_ = Mathf::Clamp(pitch, 0.0f, 3.0f); }

bool AudioSource::CanPlay() const {
  if (isActiveAndEnabled()) return true;
  Log::Warn("AudioSource on '", name(), "' is inactive or disabled and cannot play");
  return false;
}

void AudioSource::Play() {
  if (!clip_ || !CanPlay()) return;
  playing_ = true;
  position_ = 0;
  startFrame_ = Time::frameCount();
  // A muted source still plays and is reported, at volume 0.
  AudioBackend::Started(*this, *clip_, mute_ ? 0 : volume_, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip || !CanPlay()) return;
  // The entry shares ownership of its clip, so a later SetClip cannot take it away.
  oneShots_.push_back({clip, 0, Time::frameCount()});
  AudioBackend::Started(*this, *clip, mute_ ? 0 : volume_ * volumeScale, true);
}

void AudioSource::Stop() {
  playing_ = false;
  position_ = 0;
  oneShots_.clear();
}

void AudioSource::SetTime(float seconds) {
  const double length = clip_ ? clip_->length() : 0;
  position_ = Mathf::Clamp(seconds, 0.0f, static_cast<float>(length));
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

bool AudioSource::Advance(double seconds) {
  // Whatever started in this frame starts counting in the next one.
  const long long frame = Time::frameCount();
  // At pitch 1.5, a frame of 0.02 s moves the sound on by 0.03 s.
  const double step = seconds * pitch_;
  if (playing_ && startFrame_ != frame) {
    const double length = clip_ ? clip_->length() : 0;
    position_ += step;
    if (position_ >= length) {
      if (loop_) {
        // The overshoot is kept so that loops stay in time: 2.03 s into a 2 s clip becomes 0.03 s.
        // Length 0 is set apart because fmod by zero gives no number.
        position_ = length > 0 ? std::fmod(position_, length) : 0;
      } else {
        playing_ = false;
        position_ = 0;
      }
    }
  }
  // The predicate runs once for each shot, so it can move the shot on as well as judge it. The
  // loop flag plays no part here.
  std::erase_if(oneShots_, [&](OneShot& shot) {
    if (shot.startFrame == frame) return false;
    shot.position += step;
    return shot.position >= shot.clip->length();
  });
  return isPlaying();
}
