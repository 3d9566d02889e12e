#include "platform/animation/AnimatorDriver.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/ScratchLists.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"

namespace {
std::vector<Ref<Animator>>& Live() {
  static std::vector<Ref<Animator>> live;
  return live;
}

// Counts the changes of the live list, so that a step can tell that its copy is still true.
uint64_t& LiveChanges() {
  static uint64_t changes = 0;
  return changes;
}

void EnsureHooks() {
  static const bool registered = [] {
    Engine::AddStageHook(FrameStage::Animation, &AnimatorDriver::StepAll);
    Engine::AddResetHook([] {
      Live().clear();
      ++LiveChanges();
    });
    return true;
  }();
  (void)registered;
}
}  // namespace

void AnimatorDriver::Add(Animator& animator) {
  EnsureHooks();
  auto& live = Live();
  if (std::find(live.begin(), live.end(), &animator) == live.end()) {
    live.emplace_back(&animator);
    ++LiveChanges();
  }
}

void AnimatorDriver::Remove(Animator& animator) {
  auto& live = Live();
  if (std::erase_if(live, [&](const Ref<Animator>& a) { return !a || a.get() == &animator; }) > 0) ++LiveChanges();
}

size_t AnimatorDriver::Count() { return Live().size(); }

namespace {
void StepList(const std::vector<Ref<Animator>>& animators) {
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  for (const Ref<Animator>& ref : animators) {
    Animator* a = ref.get();
    if (!a || !a->isActiveAndEnabled()) continue;
    a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
  }
}
}  // namespace

void AnimatorDriver::StepAll() {
  // A copy: events may start or stop animators. The copy is kept from frame to frame and taken
  // again only when the live list changed since; a step within a step takes its own.
  static std::vector<Ref<Animator>> kept;
  static uint64_t keptChanges = 0;
  static bool keptTaken = false;
  static bool stepping = false;
  if (stepping) {
    static ScratchLists<Ref<Animator>> scratch;
    ScratchLists<Ref<Animator>>::Lease lease(scratch);
    lease.list().assign(Live().begin(), Live().end());
    StepList(lease.list());
    return;
  }
  if (!keptTaken || keptChanges != LiveChanges()) {
    kept.assign(Live().begin(), Live().end());
    keptChanges = LiveChanges();
    keptTaken = true;
  }
  struct Stepping {
    Stepping() { stepping = true; }
    ~Stepping() { stepping = false; }
  } guard;
  StepList(kept);
}
