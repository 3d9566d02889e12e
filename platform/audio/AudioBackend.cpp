/*
 * Keeps one shared state for the whole program: the sources that may be sounding, the record of
 * plays and the listener. A source enters the list through Started, is moved on by AdvanceAll at
 * the input stage of each frame, and leaves at the end of a pass that finds it silent. A reset
 * empties the list and the record but leaves the listener and the recording flag as they were.
 */
#include "platform/audio/AudioBackend.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/audio/AudioSource.h"

namespace {
struct BackendState {
  std::vector<Ref<AudioSource>> playing;
  std::vector<AudioPlayRecord> plays;
  AudioBackend::PlayListener listener;
  bool recording = true;
};
BackendState& State() {
  static BackendState state;
  return state;
}

// Hooked up while globals are initialised, so no caller has to do it. State() builds itself on
// first use and so does not depend on that order.
const bool kRegistered = [] {
  Engine::AddStageHook(FrameStage::Input, [] { AudioBackend::AdvanceAll(); });
  Engine::AddResetHook([] {
    State().playing.clear();
    State().plays.clear();
  });
  return true;
}();
}  // namespace

const std::vector<AudioPlayRecord>& AudioBackend::plays() { return State().plays; }

size_t AudioBackend::CountPlays(const std::string& clipName) {
  const auto& plays = State().plays;
  return static_cast<size_t>(
      std::count_if(plays.begin(), plays.end(), [&](const AudioPlayRecord& r) { return r.clip == clipName; }));
}

void AudioBackend::ClearRecord() { State().plays.clear(); }

int AudioBackend::playingCount() {
  const auto& playing = State().playing;
  // A stopped source stays listed until the next pass, so each one is asked instead of taking the
  // list's size.
  return static_cast<int>(
      std::count_if(playing.begin(), playing.end(), [](const Ref<AudioSource>& s) { return s && s->isPlaying(); }));
}

void AudioBackend::SetPlayListener(PlayListener listener) { State().listener = std::move(listener); }

void AudioBackend::Started(AudioSource& source, const AudioClip& clip, float volume, bool oneShot) {
  auto& playing = State().playing;
  // Listed once however often it starts: a second entry would advance it twice a frame, at double
  // speed.
  if (std::none_of(playing.begin(), playing.end(), [&](const Ref<AudioSource>& s) { return s == &source; }))
    playing.emplace_back(&source);
  AudioPlayRecord record;
  record.clip = clip.name();
  record.source = source.name();
  record.volume = volume;
  record.pitch = source.pitch();
  record.loop = !oneShot && source.loop();
  record.oneShot = oneShot;
  record.position = source.transform().position();
  record.frame = Time::frameCount();
  BackendState& state = State();
  if (!state.recording) {
    // Nothing is stored here, so the listener gets the local record, which is gone after the call.
    if (state.listener) state.listener(source, clip, record);
    return;
  }
  state.plays.push_back(std::move(record));
  if (state.listener) state.listener(source, clip, state.plays.back());
}

void AudioBackend::SetRecording(bool on) {
  State().recording = on;
  if (!on) {
    State().plays.clear();
    State().plays.shrink_to_fit();
  }
}

// Sounds play in real time: a paused or slowed game does not slow them.
void AudioBackend::AdvanceAll() {
  const double dt = Time::unscaledDeltaTime();
  auto& playing = State().playing;
  // Advancing starts no sound; even so, only the sources playing when the pass began
  // advance, each read by index so a list that grew would not be read stale.
  for (size_t i = 0, n = playing.size(); i < n; ++i)
    if (AudioSource* source = playing[i].get()) source->Advance(dt);
  // Erased only after the loop, so the indexes above stay true; references that have become null
  // go too.
  std::erase_if(playing, [](const Ref<AudioSource>& s) { return !s || !s->isPlaying(); });
}
