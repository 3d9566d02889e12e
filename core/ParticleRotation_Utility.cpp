/*
 * Feeds the object's current z rotation to its particle system at each update while the system
 * plays.
 */
#include "core/ParticleRotation_Utility.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"

void ParticleRotation_Utility::Awake() {
  selfPS = GetComponent<ParticleSystem>();
  refTransform = &transform();
}

void ParticleRotation_Utility::Update() {
  ParticleSystem* system = selfPS.get();
  Transform* reference = refTransform.get();
  if (!system || !reference || !system->isPlaying()) return;
  const float degrees = reference->rotation().eulerAngleZ();
  // The sign is flipped along with the unit: 90 degrees becomes about -1.5708.
  system->main.startRotation = -(degrees * kDegreesToRadians);
}
