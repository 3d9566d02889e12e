// One particle's contact with a 2D collider in a simulation step: where it struck, the
// surface normal, the particle's velocity and the collider (world space).
#pragma once
#include "platform/Ref.h"
#include "platform/Vector3.h"

class Component;

struct ParticleCollisionEvent {
  Vector3 intersection;
  Vector3 normal;
  Vector3 velocity;
  Ref<Component> colliderComponent;
};
