#include "platform/animation/AnimatorDriver.h"

#include <algorithm>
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

void EnsureHooks() {
  static const bool registered = [] {
    Engine::AddStageHook(FrameStage::Animation, &AnimatorDriver::StepAll);
    Engine::AddResetHook([] { Live().clear(); });
    return true;
  }();
  (void)registered;
}
}  // namespace

void AnimatorDriver::Add(Animator& animator) {
  EnsureHooks();
  auto& live = Live();
  if (std::find(live.begin(), live.end(), &animator) == live.end()) live.emplace_back(&animator);
}

void AnimatorDriver::Remove(Animator& animator) {
  auto& live = Live();
  std::erase_if(live, [&](const Ref<Animator>& a) { return !a || a.get() == &animator; });
}

size_t AnimatorDriver::Count() { return Live().size(); }

void AnimatorDriver::StepAll() {
  // A copy: events may start or stop animators. Its storage is kept from frame to frame.
  static ScratchLists<Ref<Animator>> scratch;
  ScratchLists<Ref<Animator>>::Lease lease(scratch);
  std::vector<Ref<Animator>>& live = lease.list();
  live.assign(Live().begin(), Live().end());
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  for (const Ref<Animator>& ref : live) {
    Animator* a = ref.get();
    if (!a || !a->isActiveAndEnabled()) continue;
    a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
  }
}
