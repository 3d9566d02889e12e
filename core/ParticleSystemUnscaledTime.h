// Runs a particle system, with its children, on the real frame time, so that it plays on
// while the game is paused or slowed down.
#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class ParticleSystem;

class ParticleSystemUnscaledTime : public Component {
  GAME_COMPONENT(ParticleSystemUnscaledTime)
public:
  Ref<ParticleSystem> particleSyst;

  void Awake() override;
  void Update() override;
};
