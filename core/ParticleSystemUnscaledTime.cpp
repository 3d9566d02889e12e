#include "core/ParticleSystemUnscaledTime.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ScratchLists.h"
#include "platform/Time.h"
#include "platform/particles/ParticleSystem.h"

void ParticleSystemUnscaledTime::Awake() { particleSyst = GetComponent<ParticleSystem>(); }

void ParticleSystemUnscaledTime::Update() {
  ParticleSystem* system = particleSyst.get();
  if (!system) return;
  // The system and those below it, as a simulation with its children finds them, gathered in
  // a scratch list (a frame allocates nothing for them, and it is emptied when the update ends)
  // and each run on its own in that order.
  static ScratchLists<ParticleSystem*> scratch;
  ScratchLists<ParticleSystem*>::Lease lease(scratch);
  std::vector<ParticleSystem*>& systems = lease.list();
  system->gameObject()->ForEachComponentInChildren([&](Component& c) {
    if (auto* ps = ComponentCast<ParticleSystem>(&c)) systems.push_back(ps);
  });
  if (std::find(systems.begin(), systems.end(), system) == systems.end()) systems.insert(systems.begin(), system);
  const float seconds = Time::unscaledDeltaTime();
  for (ParticleSystem* ps : systems) ps->Simulate(seconds, /*withChildren=*/false, /*restart=*/false);
}
