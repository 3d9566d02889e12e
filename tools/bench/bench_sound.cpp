// Sound: rendering every written voice of the sound table (done once as the sounds load; it
// should take under 50 ms for all), and the mixer's work while the autoplayed Infinity run
// (seed 7) plays its music and effects in real time on SDL's silent audio driver, timed on
// the mixer's own thread (its CPU time between two of its callbacks). The mixer should take
// under 2 % of a frame.
#include <benchmark/benchmark.h>

#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "content/SoundTableFile.h"
#include "core/SavableManager.h"
#include "hub/MissionHandOff.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameData.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceSynth.h"
#include "platform/frontend/SoundOutput.h"
#include "run/ScriptedPlayer.h"
#include "tools/bench/BenchTempFolder.h"

namespace {
void BM_RenderEveryVoice(benchmark::State& state) {
  Log::SetEcho(false);
  GameData::SetFolder(GAME_SOURCE_DATA_DIR);
  const std::vector<GameSound> sounds = SoundTableFile::Load(SoundTableFile::DefaultPath());
  size_t voices = 0, samples = 0;
  for (auto _ : state) {
    voices = samples = 0;
    for (const GameSound& sound : sounds)
      if (const SynthVoice* voice = sound.soundToPlay->voice()) {
        const std::vector<int16_t> rendered = VoiceSynth::Render(*voice);
        benchmark::DoNotOptimize(rendered.data());
        ++voices;
        samples += rendered.size();
      }
  }
  state.counters["voices"] = static_cast<double>(voices);
  state.counters["seconds_of_sound"] = static_cast<double>(samples) / VoiceSynth::kSampleRate;
}
BENCHMARK(BM_RenderEveryVoice)->Unit(benchmark::kMillisecond);

// The mixer thread's CPU time, read at the end of each of its callbacks.
struct MixerClock {
  std::atomic<long long> callbacks{0};
  std::atomic<long long> busyNs{0};
  std::atomic<long long> worstNs{0};
  long long last = -1;  // the mixer thread's alone
};
MixerClock mixerClock;

long long ThreadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

void AfterMix(void*, Uint8*, int) {
  const long long now = ThreadCpuNs();
  if (mixerClock.last >= 0) {
    const long long spent = now - mixerClock.last;  // one callback: music, channels, conversion
    mixerClock.busyNs += spent;
    mixerClock.worstNs = std::max(mixerClock.worstNs.load(), spent);
    ++mixerClock.callbacks;
  }
  mixerClock.last = now;
}

void BM_MixerInABusyRun(benchmark::State& state) {
  Log::SetEcho(false);
  GameData::SetFolder(GAME_SOURCE_DATA_DIR);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const BenchTempFolder data("spacegame-bench-sound");
  Engine::Reset();
  SavableManager::ResetForTests();
  Device::SetDataDirectory(data.path());
  MissionHandOff::directStartMission = "INFINITY";
  Random::Seed(7);
  SoundOutput sound;
  if (!sound.Open()) {
    state.SkipWithError("no mixer");
    return;
  }
  mixerClock.callbacks = mixerClock.busyNs = mixerClock.worstNs = 0;
  mixerClock.last = -1;
  Mix_SetPostMix(AfterMix, nullptr);
  SceneManager::LoadSceneNow("ArcadeScene");
  ScriptedPlayer::Create();
  int mostChannels = 0;
  const int seconds = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // The game's frames at their real pace, since the mixer plays in real time.
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 60 * seconds; ++frame) {
      Engine::Tick();
      sound.Update();
      mostChannels = std::max(mostChannels, sound.playingChannels());
      std::this_thread::sleep_until(start + std::chrono::microseconds(1000000LL * (frame + 1) / 60));
    }
  }
  Mix_SetPostMix(nullptr, nullptr);
  const double callbacks = static_cast<double>(mixerClock.callbacks.load());
  const double perCallbackMs = callbacks > 0 ? mixerClock.busyNs.load() / 1e6 / callbacks : 0;
  const double callbackPeriodMs = 1024.0 * 1000.0 / VoiceSynth::kSampleRate;
  const double frameMs = 1000.0 / 60.0;
  // The mixer's share of the machine while it plays, as a part of each 60 Hz frame.
  state.counters["mixer_ms_per_frame"] = perCallbackMs / callbackPeriodMs * frameMs;
  state.counters["mixer_percent_of_frame"] = 100.0 * perCallbackMs / callbackPeriodMs;
  state.counters["worst_callback_ms"] = mixerClock.worstNs.load() / 1e6;
  state.counters["callbacks"] = callbacks;
  state.counters["most_channels"] = mostChannels;
  state.counters["plays"] = static_cast<double>(AudioBackend::plays().size());
  state.counters["music"] = sound.musicPlaying();
  sound.Close();
  MissionHandOff::directStartMission.clear();
  Engine::Reset();
  SavableManager::ResetForTests();
}
BENCHMARK(BM_MixerInABusyRun)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}  // namespace
