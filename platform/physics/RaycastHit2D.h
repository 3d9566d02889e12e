// One hit of a 2D ray cast or ray intersection: the collider, where and at what distance.
// A default hit is empty and reads false.
#pragma once
#include "platform/Ref.h"
#include "platform/Vector2.h"

class Collider2D;

struct RaycastHit2D {
  Ref<Collider2D> collider;
  Vector2 point;   // world point of the hit (the origin when the ray starts inside)
  Vector2 normal;  // surface normal at the hit; against the ray when it starts inside
  float distance = 0;
  float fraction = 0;  // distance / the cast's length

  explicit operator bool() const { return static_cast<bool>(collider); }
};
