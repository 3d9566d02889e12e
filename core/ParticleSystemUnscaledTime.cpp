#include "core/ParticleSystemUnscaledTime.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/particles/ParticleSystem.h"

void ParticleSystemUnscaledTime::Awake() { particleSyst = GetComponent<ParticleSystem>(); }

void ParticleSystemUnscaledTime::Update() {
  if (ParticleSystem* system = particleSyst.get())
    system->Simulate(Time::unscaledDeltaTime(), /*withChildren=*/true, /*restart=*/false);
}
