// A point that plays sounds: one clip at a time with its volume, pitch and loop flag, plus
// overlapping one-shots. It sits on an object, so its position follows its parent.
#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"

class AudioSource : public Component {
  GAME_COMPONENT(AudioSource)
public:
  AudioSource() = default;
  // A copy (from a template) takes the settings, never what is playing.
  AudioSource(const AudioSource& other);

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // Changing the clip stops what plays.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // kept within [0, 1]
  float pitch() const { return pitch_; }
  // Playback speed, kept within [0, 3]; 0 holds the sound where it is.
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool playOnAwake() const { return playOnAwake_; }
  // Plays the clip each time the source becomes active and enabled.
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }

  // Plays the clip from its start (restarting it when it plays). Nothing without a clip; a
  // source that is inactive or disabled refuses with a diagnostic.
  void Play();
  // Plays a clip over whatever plays, without changing clip, time or loop.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
  // Stops the clip and every one-shot.
  void Stop();
  // True while the clip or a one-shot plays.
  bool isPlaying() const { return playing_ || !oneShots_.empty(); }
  // Seconds into the clip.
  float time() const { return static_cast<float>(position_); }
  // Moves within the clip (kept within [0, length]).
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;

private:
  friend class AudioBackend;
  // Moves playback on by `seconds` of real time; returns whether anything still plays.
  bool Advance(double seconds);
  bool CanPlay() const;

  struct OneShot {
    std::shared_ptr<const AudioClip> clip;
    double position;
    long long startFrame;
  };

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool mute_ = false;

  bool playing_ = false;
  double position_ = 0;
  long long startFrame_ = -1;
  std::vector<OneShot> oneShots_;
};
