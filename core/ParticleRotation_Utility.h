// Keeps a particle system's start rotation in step with its object's turn about z, so that
// new particles face the way the object faces.
#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class ParticleSystem;
class Transform;

class ParticleRotation_Utility : public Component {
  GAME_COMPONENT(ParticleRotation_Utility)
public:
  // The engine's degrees-to-radians factor as the game writes it.
  static constexpr float kDegreesToRadians = 0.017453292f;

  Ref<ParticleSystem> selfPS;
  Ref<Transform> refTransform;

  void Awake() override;
  // While the system plays: start rotation = -(the object's rotation about z) in radians.
  void Update() override;
};
