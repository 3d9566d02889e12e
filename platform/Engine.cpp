#include "platform/Engine.h"

#include <algorithm>
#include <array>
#include <deque>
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
  bool removed = false;  // taken out while a stage ran: erased once no stage runs
};
constexpr size_t kStages = static_cast<size_t>(FrameStage::EndOfFrame) + 1;
struct EngineState {
  // A deque, so that a hook that adds hooks while it runs is not moved under its own feet.
  std::deque<StageHook> hooks;
  // Each stage's hooks in the order they came, pointing into `hooks` (whose elements stay where
  // they are as it grows): a stage walks its own alone.
  std::array<std::vector<StageHook*>, kStages> byStage;
  int runningStages = 0;
  bool anyRemoved = false;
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

void EraseRemovedHooks(EngineState& s) {
  if (s.runningStages > 0 || !s.anyRemoved) return;
  std::erase_if(s.hooks, [](const StageHook& h) { return h.removed; });
  s.anyRemoved = false;
  for (auto& list : s.byStage) list.clear();
  for (StageHook& h : s.hooks) s.byStage[static_cast<size_t>(h.stage)].push_back(&h);
}

// The hooks registered when the stage starts, in their order: one added meanwhile runs from
// the next time on, one removed meanwhile still runs this time.
void RunStage(EngineState& s, FrameStage stage) {
  ++s.runningStages;
  struct Done {
    EngineState& s;
    ~Done() {
      // The erasing waits for the outermost stage; most stages removed nothing.
      if (--s.runningStages == 0 && s.anyRemoved) EraseRemovedHooks(s);
    }
  } done{s};
  // A hook added meanwhile joins the end of the list (which may move as it grows).
  const std::vector<StageHook*>& list = s.byStage[static_cast<size_t>(stage)];
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) list[i]->fn();
}

void ReportFault(Component& c, const char* hook, const std::exception& e) {
  Log::Error(hook, " of ", c.TypeName(), " on '", c.name(), "' failed: ", e.what());
}

// Runs the start of a component that has not started: once, before its first step or update.
void StartComponent(Component& c) {
  LiveComponents::Started(c);
  if (c.OverriddenHooks() & Component::kStartHook) c.Start();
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
  EngineState& s = State();
  realDt = Time::CheckedFrameLength(realDt);
  ++t.frame;
  t.unscaledDeltaTime = realDt;
  t.realTime += realDt;
  const float clamped = std::min(realDt, t.maximumDeltaTime);
  t.deltaTime = clamped * t.timeScale;
  t.time += t.deltaTime;

  RunStage(s, FrameStage::Input);

  auto runStarts = [] {
    if (!LiveComponents::AnyWaitingToStart()) return;
    LiveComponents::ForEachWith(
        LiveComponents::kStarts, [](Component& c) { if (!c.started_) StartComponent(c); },
        [](Component& c, const std::exception& e) { ReportFault(c, "Start", e); });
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
      if (LiveComponents::AnyWaitingToStart()) {
        // A component made live since the starts ran starts before its first step, in the
        // order of the live components.
        LiveComponents::ForEach([](Component& c) {
          if (!c.started_ && c.isActiveAndEnabled()) Guarded(c, "Start", [&] { StartComponent(c); });
          if (c.isActiveAndEnabled() && (c.OverriddenHooks() & Component::kFixedUpdateHook))
            Guarded(c, "FixedUpdate", [&] { c.FixedUpdate(); });
        });
      } else {
        LiveComponents::ForEachWith(
            LiveComponents::kFixedUpdates, [](Component& c) { c.FixedUpdate(); },
            [](Component& c, const std::exception& e) { ReportFault(c, "FixedUpdate", e); });
      }
      RunStage(s, FrameStage::PhysicsStep);
      t.inFixedStep = false;
      TaskScheduler::ResumePhysicsWaits();
      ++steps;
    }
  }

  runStarts();
  LiveComponents::ForEachWith(
      LiveComponents::kUpdates, [](Component& c) { if (c.started_) c.Update(); },
      [](Component& c, const std::exception& e) { ReportFault(c, "Update", e); });
  RunStage(s, FrameStage::Completions);
  TaskScheduler::ResumeFrameWaits();
  RunStage(s, FrameStage::Animation);
  LiveComponents::ForEachWith(
      LiveComponents::kLateUpdates, [](Component& c) { if (c.started_) c.LateUpdate(); },
      [](Component& c, const std::exception& e) { ReportFault(c, "LateUpdate", e); });
  RunStage(s, FrameStage::Render);
  ObjectLifecycle::RunDueDestroys();
  RunStage(s, FrameStage::EndOfFrame);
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
  EngineState& s = State();
  s.hooks.push_back({id, stage, std::move(hook)});
  s.byStage[static_cast<size_t>(stage)].push_back(&s.hooks.back());
  return id;
}

void Engine::RemoveStageHook(int id) {
  EngineState& s = State();
  for (StageHook& h : s.hooks)
    if (h.id == id && !h.removed) {
      h.removed = true;
      s.anyRemoved = true;
    }
  EraseRemovedHooks(s);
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
