#include "platform/particles/ParticleDriver.h"

#include <algorithm>
#include <vector>

#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/Time.h"
#include "platform/particles/ParticleSystem.h"

namespace {
struct DriverState {
  std::vector<Ref<ParticleSystem>> live;
  uint32_t seeds = 0;
};
DriverState& State() {
  static DriverState state;
  return state;
}

void EnsureHooks() {
  static const bool registered = [] {
    Engine::AddStageHook(FrameStage::Render, &ParticleDriver::StepAll);
    Engine::AddResetHook([] { State() = DriverState(); });
    return true;
  }();
  (void)registered;
}
}  // namespace

void ParticleDriver::Add(ParticleSystem& system) {
  EnsureHooks();
  auto& live = State().live;
  if (std::find(live.begin(), live.end(), &system) == live.end()) live.emplace_back(&system);
}

void ParticleDriver::Remove(ParticleSystem& system) {
  std::erase_if(State().live, [&](const Ref<ParticleSystem>& s) { return !s || s.get() == &system; });
}

size_t ParticleDriver::Count() { return State().live.size(); }

uint32_t ParticleDriver::NextSeed() {
  EnsureHooks();
  return 0x2545F491u + 0x9E3779B9u * ++State().seeds;
}

void ParticleDriver::StepAll() {
  // A copy: collision callbacks may start, stop or destroy systems.
  const std::vector<Ref<ParticleSystem>> live = State().live;
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  for (const Ref<ParticleSystem>& ref : live) {
    ParticleSystem* ps = ref.get();
    if (!ps || !ps->isActiveAndEnabled()) continue;
    ps->Advance(ps->main.useUnscaledTime ? unscaled : scaled);
  }
}
