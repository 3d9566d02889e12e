// The object pool on the path of every shot: spawning from and despawning to a warm pool,
// against plain copies, with every heap allocation counted (global operator new replaced).
// A warm spawn and despawn must allocate nothing.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "core/StorageManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Templates.h"
#include "platform/Transform.h"

namespace {
uint64_t g_allocations = 0;
}  // namespace

// The replacements pair malloc with free; the compiler cannot see that they match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// A projectile-like component: something for the activation walk to wake.
class Projectile : public Component {
  GAME_COMPONENT(Projectile)
public:
  int launches = 0;
  void OnEnable() override { ++launches; }
};

// A scene with a pool, a parent for spawned objects and a bullet template with a child.
struct PoolScene {
  PoolScene() {
    Engine::Reset();
    Log::BeginCapture();
    GameObject::Create("Pool")->AddComponent<StorageManager>();
    parent = GameObject::Create("TMPObjects");
    bullet = Templates::CreateEmpty("Bullet");
    bullet->AddComponent<Projectile>();
    GameObject::Create("Trail", bullet);
  }
  ~PoolScene() {
    Log::EndCapture();
    Engine::Reset();
  }
  // Spawns and parks `count` copies, so that the holder and every engine list has grown.
  void Warm(int count) {
    std::vector<GameObject*> out;
    for (int i = 0; i < count; ++i)
      out.push_back(StorageManager::NewInstantiate(bullet, {float(i), 0, 0}, Quaternion::identity(), parent));
    for (GameObject* o : out) StorageManager::NewDestroy(o, 0);
  }
  GameObject* parent = nullptr;
  GameObject* bullet = nullptr;
};

// Frames go on between shots in a game; the engine tidies its lists of live components there.
// The frame itself is neither timed nor counted.
void NextFrame(benchmark::State& state) {
  state.PauseTiming();
  Engine::Tick();
  state.ResumeTiming();
}

void ReportAllocations(benchmark::State& state, uint64_t allocations) {
  state.counters["allocs_per_spawn"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// One shot: spawned from the warm pool, then parked at once.
void BM_WarmSpawnDespawn(benchmark::State& state) {
  PoolScene scene;
  scene.Warm(64);
  float x = 0;
  uint64_t shots = 0;
  uint64_t allocations = 0;  // counted around the pool calls only, not the benchmark's loop
  for (auto _ : state) {
    const uint64_t before = g_allocations;
    GameObject* shot = StorageManager::NewInstantiate(scene.bullet, {x, 1, 0}, Quaternion::identity(), scene.parent);
    benchmark::DoNotOptimize(shot);
    StorageManager::NewDestroy(shot, 0);
    allocations += g_allocations - before;
    x += 0.01f;
    if (++shots % 1024 == 0) NextFrame(state);
  }
  ReportAllocations(state, allocations);
}
BENCHMARK(BM_WarmSpawnDespawn);

// Many shots in flight: a burst of spawns from the warm pool, then the burst parked.
void BM_WarmBurst(benchmark::State& state) {
  const int burst = static_cast<int>(state.range(0));
  PoolScene scene;
  scene.Warm(burst);
  std::vector<GameObject*> live(static_cast<size_t>(burst));
  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t before = g_allocations;
    for (int i = 0; i < burst; ++i)
      live[size_t(i)] = StorageManager::NewInstantiate(scene.bullet, {float(i), 0, 0}, Quaternion::identity(), scene.parent);
    for (GameObject* o : live) StorageManager::NewDestroy(o, 0);
    allocations += g_allocations - before;
    NextFrame(state);
  }
  state.counters["allocs_per_spawn"] = benchmark::Counter(
      static_cast<double>(allocations) / static_cast<double>(state.iterations() * uint64_t(burst)));
  state.SetItemsProcessed(state.iterations() * burst);
}
BENCHMARK(BM_WarmBurst)->Arg(32)->Arg(256);

// For comparison: the same shot as a new copy destroyed at the end of the frame.
void BM_CopyAndDestroy(benchmark::State& state) {
  PoolScene scene;
  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t before = g_allocations;
    GameObject* shot = Instantiate(scene.bullet, {1, 1, 0}, Quaternion::identity(), scene.parent);
    benchmark::DoNotOptimize(shot);
    Destroy(shot);
    Engine::Tick();
    allocations += g_allocations - before;
  }
  ReportAllocations(state, allocations);
}
BENCHMARK(BM_CopyAndDestroy);

}  // namespace
