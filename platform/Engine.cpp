#include "platform/Engine.h"

#include <algorithm>
#include <vector>

#include "platform/Component.h"
#include "platform/LiveComponents.h"
#include "platform/Log.h"
#include "platform/ObjectLifecycle.h"
#include "platform/SceneManager.h"
#include "platform/TaskScheduler.h"
#include "platform/Time.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/TimeState.h"

namespace {
struct StageHook {
  int id;
  FrameStage stage;
  std::function<void()> fn;
};
struct EngineState {
  std::vector<StageHook> hooks;
  std::vector<std::function<void()>> resetHooks;
  std::vector<std::function<void()>> shutdownHooks;
  std::vector<std::function<void(bool)>> pauseHooks;
  int nextHookId = 1;
  bool quitRequested = false;
};
EngineState& State() {
  static EngineState state;
  return state;
}

void RunStage(FrameStage stage) {
  // Copy: a hook may add or remove hooks.
  std::vector<std::function<void()>> fns;
  for (const StageHook& h : State().hooks)
    if (h.stage == stage) fns.push_back(h.fn);
  for (auto& fn : fns) fn();
}

// A faulty hook ends the frame's call to it, never the frame.
template <class F>
void Guarded(Component& c, const char* hook, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(hook, " of ", c.TypeName(), " on '", c.name(), "' failed: ", e.what());
  }
}
}  // namespace

void Engine::Tick(float realDt) {
  TimeState& t = TimeState::Get();
  realDt = Time::CheckedFrameLength(realDt);
  ++t.frame;
  t.unscaledDeltaTime = realDt;
  t.realTime += realDt;
  const float clamped = std::min(realDt, t.maximumDeltaTime);
  t.deltaTime = clamped * t.timeScale;
  t.time += t.deltaTime;

  RunStage(FrameStage::Input);

  auto runStarts = [] {
    LiveComponents::ForEach([](Component& c) {
      if (c.started_ || !c.isActiveAndEnabled()) return;
      c.started_ = true;
      Guarded(c, "Start", [&] { c.Start(); });
    });
  };
  runStarts();

  // Fixed steps, in scaled time. None at time scale 0 or with a step of 0.
  if (t.fixedDeltaTime > 0 && t.timeScale > 0) {
    t.fixedAccumulator += t.deltaTime;
    int steps = 0;
    const double step = t.fixedDeltaTime;
    while (t.fixedAccumulator + 1e-9 >= step) {
      if (steps >= t.maxStepsPerFrame) {
        t.fixedAccumulator = 0;  // drop the backlog rather than spiral
        break;
      }
      t.fixedAccumulator -= step;
      t.fixedTime += step;
      t.inFixedStep = true;
      LiveComponents::ForEach([](Component& c) {
        // A component made live during an earlier step of this frame starts before its first step.
        if (!c.started_ && c.isActiveAndEnabled()) {
          c.started_ = true;
          Guarded(c, "Start", [&] { c.Start(); });
        }
        if (c.isActiveAndEnabled()) Guarded(c, "FixedUpdate", [&] { c.FixedUpdate(); });
      });
      RunStage(FrameStage::PhysicsStep);
      t.inFixedStep = false;
      TaskScheduler::ResumePhysicsWaits();
      ++steps;
    }
  }

  runStarts();
  LiveComponents::ForEach([](Component& c) {
    if (c.isActiveAndEnabled() && c.started_) Guarded(c, "Update", [&] { c.Update(); });
  });
  RunStage(FrameStage::Completions);
  TaskScheduler::ResumeFrameWaits();
  RunStage(FrameStage::Animation);
  LiveComponents::ForEach([](Component& c) {
    if (c.isActiveAndEnabled() && c.started_) Guarded(c, "LateUpdate", [&] { c.LateUpdate(); });
  });
  RunStage(FrameStage::Render);
  ObjectLifecycle::RunDueDestroys();
  RunStage(FrameStage::EndOfFrame);
  SceneManager::ProcessPending();
}

void Engine::RunFrames(int frames, float realDt) {
  for (int i = 0; i < frames; ++i) Tick(realDt);
}

void Engine::RunSeconds(float seconds, float realDt) {
  const double end = TimeState::Get().realTime + seconds - 1e-6;
  while (TimeState::Get().realTime < end) Tick(realDt);
}

int Engine::AddStageHook(FrameStage stage, std::function<void()> hook) {
  const int id = State().nextHookId++;
  State().hooks.push_back({id, stage, std::move(hook)});
  return id;
}

void Engine::RemoveStageHook(int id) {
  std::erase_if(State().hooks, [id](const StageHook& h) { return h.id == id; });
}

void Engine::AddResetHook(std::function<void()> hook) { State().resetHooks.push_back(std::move(hook)); }

void Engine::AddShutdownHook(std::function<void()> hook) { State().shutdownHooks.push_back(std::move(hook)); }

void Engine::AddPauseHook(std::function<void(bool)> hook) { State().pauseHooks.push_back(std::move(hook)); }

void Engine::SetPaused(bool paused) {
  for (auto& hook : State().pauseHooks) hook(paused);
  LiveComponents::ForEach([paused](Component& c) { Guarded(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
}

void Engine::Quit() {
  LiveComponents::ForEach([](Component& c) { Guarded(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
  State().quitRequested = true;
  for (auto& hook : State().shutdownHooks) hook();
}

bool Engine::QuitRequested() { return State().quitRequested; }
void Engine::RequestQuit() { State().quitRequested = true; }

void Engine::Reset() {
  for (auto& hook : State().shutdownHooks) hook();
  SceneManager::TearDownAll();
  ObjectLifecycle::ClearPending();
  TaskScheduler::Clear();
  LiveComponents::Clear();
  Templates::ClearBuilt();
  for (auto& hook : State().resetHooks) hook();
  State().quitRequested = false;
  Time::Reset();
}
