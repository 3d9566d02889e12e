// Frames with and without the window front end: the real run at its busiest moment, and a
// synthetic busy frame of 200 enemy meshes, 500 projectile sprites, 2,000 particles, beams and
// a display of images and labels. With DISPLAY set (run
// under Xvfb with SDL_RENDER_DRIVER=software) the frame is drawn in a real window; otherwise
// off-screen by the same software renderer. Rendering should add at most 8 ms a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/SavableManager.h"
#include "hub/MissionHandOff.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameData.h"
#include "platform/GameObject.h"
#include "platform/LiveComponents.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/frontend/FrontEnd.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/ScriptedPlayer.h"
#include "tools/bench/BenchTempFolder.h"

// Every allocation through operator new is counted, so a frame's drawing can be seen to
// allocate nothing once warm (SDL's own allocations are not counted here: see perf).
namespace {
std::atomic<long> allocations{0};
}  // namespace
// Kept out of line: inlined into new and delete expressions, the compiler takes malloc and free
// for a mismatched pair.
[[gnu::noinline]] void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
float Spread(int i, int n, float width) { return (static_cast<float>(i % n) / static_cast<float>(n) - 0.5f) * width; }

// The game's tables from the source tree, the shape table among them.
// BENCH_GAME_DATA names another data folder (a copy with other art, say).
void UseSourceData() {
  const char* other = std::getenv("BENCH_GAME_DATA");
  GameData::SetFolder(other && *other ? other : GAME_SOURCE_DATA_DIR);
}

void BuildBusyFrame() {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<Camera>();
  camera->transform().SetPosition({0, 0, -10});

  auto quad = std::make_shared<Mesh>("Hull_1");
  quad->SetVertices({{-0.4f, -0.3f, 0}, {0.4f, -0.3f, 0}, {-0.4f, 0.3f, 0}, {0.4f, 0.3f, 0}});
  quad->SetTriangles({0, 2, 1, 2, 3, 1});
  for (int i = 0; i < 200; ++i) {
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->transform().SetPosition({Spread(i, 20, 6), Spread(i / 20, 10, 10), 0});
    enemy->AddComponent<MeshFilter>()->SetSharedMesh(quad);
    enemy->AddComponent<MeshRenderer>();
  }
  for (int i = 0; i < 500; ++i) {
    GameObject* shot = GameObject::Create("Bolt");
    shot->transform().SetPosition({Spread(i, 25, 6), Spread(i / 25, 20, 10), 0});
    auto* sprite = shot->AddComponent<SpriteRenderer>();
    sprite->SetSprite("Turret_Bolter");
    shot->transform().SetLocalScale({0.3f, 0.3f, 1});
  }
  for (int s = 0; s < 10; ++s) {
    GameObject* effect = GameObject::Create("PlayerHitExplosion");
    effect->transform().SetPosition({Spread(s, 10, 5), 0, 0});
    auto* system = effect->AddComponent<ParticleSystem>();
    system->main.maxParticles = 1000;
    std::vector<Particle> particles(200);
    for (int i = 0; i < 200; ++i) {
      particles[i].position = {Spread(i, 20, 1.5f), Spread(i / 20, 10, 1.5f), 0};
      particles[i].size = 0.15f;
      particles[i].remainingLifetime = particles[i].startLifetime = 1e6f;
    }
    system->SetParticles(particles);
  }
  for (int i = 0; i < 10; ++i) {
    auto* beam = GameObject::Create("Beam")->AddComponent<LineRenderer>();
    beam->SetPositions({{-3, Spread(i, 10, 8), 0}, {3, Spread(i, 10, 8) + 0.5f, 0}});
    beam->SetStartWidth(0.1f);
    beam->SetEndWidth(0.1f);
  }
  GameObject* canvas = GameObject::Create("Display");
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < 10; ++i) {
    GameObject* gauge = GameObject::Create("Gauge", canvas);
    auto* rect = gauge->AddComponent<RectTransform>();
    rect->SetSizeDelta({300, 40});
    rect->SetAnchoredPosition({0, 800.0f - 50.0f * static_cast<float>(i)});
    auto* image = gauge->AddComponent<Image>();
    image->SetSprite("Panel");
    image->SetFillAmount(0.6f);
  }
  for (int i = 0; i < 6; ++i) {
    GameObject* label = GameObject::Create("Label", canvas);
    auto* rect = label->AddComponent<RectTransform>();
    rect->SetSizeDelta({500, 80});
    rect->SetAnchoredPosition({0, -500.0f - 90.0f * static_cast<float>(i)});
    label->AddComponent<Text>()->SetText("<color=#ffd166>Score</color> 12345 x" + std::to_string(i));
    label->GetComponent<Text>()->SetFontSize(48);
  }
}

void BM_BusyFrameHeadless(benchmark::State& state) {
  Log::SetEcho(false);
  UseSourceData();
  Engine::Reset();
  BuildBusyFrame();
  Engine::Tick();
  for (auto _ : state) Engine::Tick();
  Engine::Reset();
}
BENCHMARK(BM_BusyFrameHeadless)->Unit(benchmark::kMillisecond);

// Argument 0: every name drawn as its shape (as before there were pictures); 1: the art's
// pictures where there are some.
void BM_BusyFrameRendered(benchmark::State& state) {
  Log::SetEcho(false);
  UseSourceData();
  Engine::Reset();
  FrontEnd::SetPicturesShown(state.range(0) != 0);
  WindowOptions options;
  options.vsync = false;
  options.sound = false;
  const bool window = FrontEnd::OpenWindow(options);
  if (!window) FrontEnd::OpenOffscreen(450, 800);
  BuildBusyFrame();
  Engine::Tick();
  if (!window) FrontEnd::DrawFrame();  // warm: the draw lists and the text find their room
  double drawMs = 0;
  long drawAllocations = 0;
  for (auto _ : state) {
    Engine::Tick();  // a window draws and presents in the frame
    const long before = allocations.load();
    if (!window) FrontEnd::DrawFrame();
    drawAllocations += allocations.load() - before;
    drawMs += FrontEnd::lastDrawMilliseconds();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["draw_ms"] = drawMs / n;
  state.counters["geometry_calls"] = FrontEnd::lastGeometryCalls();
  if (!window) state.counters["draw_allocs"] = static_cast<double>(drawAllocations) / n;
  state.counters["atlas_bytes"] = static_cast<double>(FrontEnd::pictureAtlasBytes());
  state.SetLabel(std::string(window ? "window" : "off-screen") + (state.range(0) ? ", pictures" : ", shapes"));
  FrontEnd::Close();
  FrontEnd::SetPicturesShown(true);
  Engine::Reset();
}
BENCHMARK(BM_BusyFrameRendered)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);
}  // namespace

// The real run, an Infinity mission (its enemies outlive the first seconds of fire) autoplayed
// on a fixed seed for 40 s in the window (off-screen without a display). Each frame's engine
// work and its drawing and presenting are timed apart; the figures are those of the second
// around the busiest moment (the most renderers and particles): the frame headless (the
// engine's work alone) against the same frame rendered.
namespace {
// What a frame has to draw: renderers on live objects and live particles.
size_t Drawables() {
  size_t n = 0;
  LiveComponents::ForEach([&](Component& c) {
    if (dynamic_cast<Renderer*>(&c)) ++n;
    if (auto* ps = dynamic_cast<ParticleSystem*>(&c)) n += static_cast<size_t>(ps->particleCount());
  });
  return n;
}

struct FrameTimes {
  double engine, draw, present;
  size_t drawables;
  int calls;
};

void BM_RunBusiestMoment(benchmark::State& state) {
  Log::SetEcho(false);
  UseSourceData();
  FrontEnd::SetPicturesShown(state.range(0) != 0);
  // Every repetition starts from a new player's record in a folder of its own, as the whole
  // run does: a record left over from the last one would start a different run.
  const BenchTempFolder data("spacegame-bench-frontend");
  Engine::Reset();
  SavableManager::ResetForTests();
  Device::SetDataDirectory(data.path());
  MissionHandOff::directStartMission = "INFINITY";
  Random::Seed(7);
  WindowOptions options;
  options.vsync = false;
  options.sound = false;
  options.landscape = true;
  const bool window = FrontEnd::OpenWindow(options);
  if (!window) FrontEnd::OpenOffscreen(800, 450);
  SceneManager::LoadSceneNow("ArcadeScene");
  ScriptedPlayer::Create();
  std::vector<FrameTimes> frames;
  for (auto _ : state) {
    for (int frame = 0; frame < 60 * 40; ++frame) {
      FrontEnd::PumpEvents();
      const auto start = std::chrono::steady_clock::now();
      Engine::Tick();  // a window draws and presents in the frame
      double total = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (!window) {
        const auto drawStart = std::chrono::steady_clock::now();
        FrontEnd::DrawFrame();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - drawStart).count();
      }
      const double draw = FrontEnd::lastDrawMilliseconds(), present = window ? FrontEnd::lastPresentMilliseconds() : 0;
      frames.push_back({total - draw - present, draw, present, Drawables(), FrontEnd::lastGeometryCalls()});
    }
  }
  size_t busiest = 0;
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i].drawables > frames[busiest].drawables) busiest = i;
  const size_t from = busiest > 30 ? busiest - 30 : 0, to = std::min(frames.size(), busiest + 30);
  double engine = 0, draw = 0, present = 0, worst = 0;
  int over = 0;
  for (size_t i = from; i < to; ++i) {
    engine += frames[i].engine;
    draw += frames[i].draw;
    present += frames[i].present;
    const double frame = frames[i].engine + frames[i].draw + frames[i].present;
    worst = std::max(worst, frame);
    over += frame > 1000.0 / 60.0;  // a frame that misses a 60 Hz display's refresh
  }
  const double n = static_cast<double>(to - from);
  // The 99th percentile frame of the busiest second, and of the whole run.
  auto percentile99 = [&](size_t first, size_t last) {
    std::vector<double> times;
    for (size_t i = first; i < last; ++i) times.push_back(frames[i].engine + frames[i].draw + frames[i].present);
    if (times.empty()) return 0.0;
    std::sort(times.begin(), times.end());
    return times[std::min(times.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(times.size())))];
  };
  state.counters["p99_busiest_second_ms"] = percentile99(from, to);
  state.counters["p99_run_ms"] = percentile99(0, frames.size());
  state.counters["atlas_bytes"] = static_cast<double>(FrontEnd::pictureAtlasBytes());
  state.counters["busiest_frame"] = static_cast<double>(busiest);
  state.counters["drawables"] = static_cast<double>(frames[busiest].drawables);
  state.counters["headless_ms"] = engine / n;
  state.counters["rendered_ms"] = (engine + draw + present) / n;
  state.counters["draw_ms"] = draw / n;
  state.counters["present_ms"] = present / n;
  state.counters["worst_ms"] = worst;
  state.counters["frames_over_16.7ms"] = over;
  state.counters["geometry_calls"] = frames[busiest].calls;
  state.SetLabel(std::string(window ? "window" : "off-screen") + (state.range(0) ? ", pictures" : ", shapes"));
  FrontEnd::Close();
  FrontEnd::SetPicturesShown(true);
  MissionHandOff::directStartMission.clear();
  Engine::Reset();
  SavableManager::ResetForTests();
}
BENCHMARK(BM_RunBusiestMoment)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(0)->Arg(1);

// From a cold front end to the title drawn once: the window (or picture) opened, the start
// scene loaded and its first frame drawn, with and without the pictures.
void BM_StartToTitle(benchmark::State& state) {
  Log::SetEcho(false);
  UseSourceData();
  const BenchTempFolder data("spacegame-bench-title");
  FrontEnd::SetPicturesShown(state.range(0) != 0);
  for (auto _ : state) {
    Engine::Reset();
    SavableManager::ResetForTests();
    Device::SetDataDirectory(data.path());
    WindowOptions options;
    options.vsync = false;
    options.sound = false;
    const bool window = FrontEnd::OpenWindow(options);
    if (!window) FrontEnd::OpenOffscreen(450, 800);
    SceneManager::LoadSceneNow("StartScene");
    Engine::Tick();
    if (!window) FrontEnd::DrawFrame();
    state.counters["atlas_bytes"] = static_cast<double>(FrontEnd::pictureAtlasBytes());
    FrontEnd::Close();
  }
  state.SetLabel(state.range(0) ? "pictures" : "shapes");
  FrontEnd::SetPicturesShown(true);
  Engine::Reset();
  SavableManager::ResetForTests();
}
BENCHMARK(BM_StartToTitle)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);
}  // namespace
