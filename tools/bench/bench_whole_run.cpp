// A whole "Run" mission (ZONE01) played headless by the scripted finger, from the direct
// start to the hub's loading after the hand-off, on the engine clock at 60 frames a second.
// Reports the wall time against the scaled game time the run covered (and their ratio, for the
// whole and for the run alone up to the hand-off), and the time of the busiest frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "core/SavableManager.h"
#include "hub/Loader.h"
#include "hub/MissionHandOff.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "run/ArcadeGameManager.h"
#include "run/EndGameDataStorer.h"
#include "run/ScriptedPlayer.h"
#include "tools/bench/BenchTempFolder.h"

namespace {

void BM_WholeRunMission(benchmark::State& state) {
  Log::SetEcho(false);
  GameData::SetFolder(GAME_SOURCE_DATA_DIR);
  const BenchTempFolder data("spacegame-bench-whole-run");
  double gameSeconds = 0, wallSeconds = 0, busiest = 0, runWallSeconds = 0, runGameSeconds = 0;
  bool reachedHub = false;
  for (auto _ : state) {
    data.Clear();
    Engine::Reset();
    SavableManager::ResetForTests();
    Device::SetDataDirectory(data.path());
    Random::Seed(11);
    MissionHandOff::directStartMission = "ZONE01";
    SceneManager::LoadSceneNow("ArcadeScene");
    ScriptedPlayer::Create();
    double runStart = -1, runEnd = -1;
    reachedHub = false;
    busiest = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 60 * 3000 && !reachedHub; ++frame) {
      const auto before = std::chrono::steady_clock::now();
      Engine::Tick(1.0f / 60);
      busiest = std::max(busiest, std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
      if (runStart < 0 && ArcadeGameManager::instance) runStart = ArcadeGameManager::instance->runStartTime();
      if (runEnd < 0 && EndGameDataStorer::instance) {
        runEnd = Time::timePrecise();
        runWallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        runGameSeconds = runEnd;
      }
      const Loader* hub = runEnd >= 0 ? GameObject::FindObjectOfType<Loader>() : nullptr;
      reachedHub = hub && hub->loadingFinished();
    }
    wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    gameSeconds = Time::timePrecise();
    MissionHandOff::directStartMission.clear();
    Engine::Reset();
    SavableManager::ResetForTests();
  }
  state.counters["game_seconds"] = gameSeconds;
  state.counters["wall_seconds"] = wallSeconds;
  state.counters["times_faster"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  // Wall time on the steady clock: a read of the process's CPU clock is a call into the kernel
  // here, and two of them a frame weighed on the times measured. A frame the machine's other
  // work held up counts as busy too.
  state.counters["busiest_frame_ms"] = busiest * 1000;
  // The run alone, up to the hand-off, without the hub's loading after it.
  state.counters["run_times_faster"] = runWallSeconds > 0 ? runGameSeconds / runWallSeconds : 0;
  if (!reachedHub) state.SkipWithError("the run did not reach the hub");
}
BENCHMARK(BM_WholeRunMission)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
