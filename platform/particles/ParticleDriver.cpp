#include "platform/particles/ParticleDriver.h"

#include <algorithm>
#include <vector>

#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/Time.h"
#include "platform/particles/ParticleSystem.h"

namespace {
// The live systems in the order they became live. Leaving puts a hole in the list, squeezed
// out at the start of the next step, so that adding and removing cost the same at any size.
struct DriverState {
  std::vector<ParticleSystem*> live;
  size_t count = 0;
  bool holes = false;
  int stepping = 0;
  uint32_t seeds = 0;
};
// Never freed: a system still alive at process exit may leave it late.
DriverState& State() {
  static auto* state = new DriverState();
  return *state;
}

void ForgetAll() {
  DriverState& s = State();
  for (ParticleSystem* ps : s.live)
    if (ps) ParticleDriver::Forget(*ps);
  s.live.clear();
  s.count = 0;
  s.holes = false;
  s.seeds = 0;
}

void EnsureHooks() {
  static const bool registered = [] {
    Engine::AddStageHook(FrameStage::Render, &ParticleDriver::StepAll);
    Engine::AddResetHook(&ForgetAll);
    return true;
  }();
  (void)registered;
}
}  // namespace

void ParticleDriver::Forget(ParticleSystem& system) { system.driverSlot_.index = -1; }

void ParticleDriver::Add(ParticleSystem& system) {
  EnsureHooks();
  if (system.driverSlot_.index >= 0) return;
  DriverState& s = State();
  system.driverSlot_.index = static_cast<int>(s.live.size());
  s.live.push_back(&system);
  ++s.count;
}

void ParticleDriver::Remove(ParticleSystem& system) {
  const int index = system.driverSlot_.index;
  if (index < 0) return;
  DriverState& s = State();
  s.live[static_cast<size_t>(index)] = nullptr;
  s.holes = true;
  --s.count;
  system.driverSlot_.index = -1;
}

size_t ParticleDriver::Count() { return State().count; }

uint32_t ParticleDriver::NextSeed() {
  EnsureHooks();
  return 0x2545F491u + 0x9E3779B9u * ++State().seeds;
}

void ParticleDriver::StepAll() {
  DriverState& s = State();
  if (s.stepping == 0 && s.holes) {
    std::erase(s.live, nullptr);
    for (size_t i = 0; i < s.live.size(); ++i) s.live[i]->driverSlot_.index = static_cast<int>(i);
    s.holes = false;
  }
  // The systems live when the step starts: collision callbacks may start, stop or destroy
  // systems; those that leave meanwhile are skipped, those that join step next frame.
  struct Stepping {
    int& n;
    ~Stepping() { --n; }
  } stepping{++s.stepping};
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  const size_t count = s.live.size();
  for (size_t i = 0; i < count; ++i) {
    ParticleSystem* ps = s.live[i];
    if (!ps || ps->Idle() || !ps->isActiveAndEnabled()) continue;  // many wait for their next Play
    ps->Advance(ps->main.useUnscaledTime ? unscaled : scaled);
  }
}
