// The particles' one question to the 2D physics: what does the path from one point to
// another strike first, among the colliders a collision module lets particles hit?
#pragma once
#include "platform/Ref.h"
#include "platform/Vector2.h"

class Component;
struct ParticleCollisionModule;

struct ParticleHit {
  Ref<Component> collider;
  Vector2 point;
  Vector2 normal;
};

class ParticleCollisionQuery {
public:
  // A path of (almost) no length still strikes a collider that contains its start.
  static bool Cast(const Vector2& from, const Vector2& to, const ParticleCollisionModule& settings, ParticleHit& hit);
};
