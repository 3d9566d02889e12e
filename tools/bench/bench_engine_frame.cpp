// One headless frame with 2,000 active objects that each have a per-frame hook and 1,000
// tasks waiting on scaled seconds.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace {
class Spinner : public Component {
  GAME_COMPONENT(Spinner)
public:
  float angle = 0;
  void Update() override { angle += 1.0f; }
  Task Wait() {
    for (;;) co_await WaitSeconds(1000.0f);
  }
};

void BM_HeadlessFrame(benchmark::State& state) {
  Log::SetEcho(false);
  Engine::Reset();
  for (int i = 0; i < 2000; ++i) {
    auto* s = GameObject::Create("spinner")->AddComponent<Spinner>();
    if (i < 1000) s->StartTask(s->Wait());
  }
  Engine::Tick();
  for (auto _ : state) Engine::Tick();
  Engine::Reset();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
