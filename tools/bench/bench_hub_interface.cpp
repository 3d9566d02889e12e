// The hub with its whole interface built (top bar, main menu, every panel, the star map with
// its buttons, lines and recap): the CPU time of one hub frame with the base view shown and
// with the star map open and scrolling, and of OpenCanvas between the base view and the map.
// Target: a hub frame under 0.5 ms headless.
#include <benchmark/benchmark.h>

#include "core/SavableManager.h"
#include "hub/Loader.h"
#include "hub_ui/SwipeMenuScript.h"
#include "hub_ui/UIManager.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "tools/bench/BenchTempFolder.h"

namespace {

UIManager* LoadHub(const BenchTempFolder& folder) {
  Log::SetEcho(false);
  GameData::SetFolder(GAME_SOURCE_DATA_DIR);
  Engine::Reset();
  Random::Seed(1);
  folder.Clear();
  Device::SetDataDirectory(folder.path());
  SavableManager::ResetForTests();
  SceneManager::LoadSceneNow("IdleScene");
  const Loader* loader = GameObject::FindObjectOfType<Loader>();
  for (int i = 0; i < 600 && loader && !loader->loadingFinished(); ++i) Engine::Tick(1.0f / 60);
  // The hub's first seconds (sounds, backdrop) are behind it.
  for (int i = 0; i < 120; ++i) Engine::Tick(1.0f / 60);
  return UIManager::instance.get();
}

void BM_HubFrame(benchmark::State& state) {
  BenchTempFolder folder("bench-hub");
  UIManager* ui = LoadHub(folder);
  if (!ui) {
    state.SkipWithError("the hub has no interface");
    return;
  }
  for (auto _ : state) Engine::Tick(1.0f / 60);
  Engine::Reset();
}
BENCHMARK(BM_HubFrame)->Unit(benchmark::kMicrosecond);

void BM_HubFrameStarMapScrolling(benchmark::State& state) {
  BenchTempFolder folder("bench-hub-map");
  UIManager* ui = LoadHub(folder);
  if (!ui) {
    state.SkipWithError("the hub has no interface");
    return;
  }
  ui->OpenZoneSelection();
  SwipeMenuScript* map = ui->currentSwipeMenu.get();
  int frame = 0;
  for (auto _ : state) {
    // The goal sweeps the map back and forth; the content glides after it.
    if (map && frame++ % 60 == 0) map->endGoal = Vector2(frame % 120 < 60 ? map->swipeValue : 0, 0);
    Engine::Tick(1.0f / 60);
  }
  Engine::Reset();
}
BENCHMARK(BM_HubFrameStarMapScrolling)->Unit(benchmark::kMicrosecond);

void BM_OpenCanvasBetweenTwoPanels(benchmark::State& state) {
  BenchTempFolder folder("bench-hub-open");
  UIManager* ui = LoadHub(folder);
  if (!ui) {
    state.SkipWithError("the hub has no interface");
    return;
  }
  bool map = false;
  for (auto _ : state) {
    ui->OpenCanvas(map ? "UIBase" : "SceneSelect");
    map = !map;
  }
  Engine::Reset();
}
BENCHMARK(BM_OpenCanvasBetweenTwoPanels)->Unit(benchmark::kMicrosecond);

}  // namespace
