// An axis-aligned box on the play field, as a collider's bounds: min and max corners.
// An empty box (a collider outside the world) has min > max.
#pragma once
#include "platform/Vector2.h"

struct Bounds2D {
  Vector2 min{1, 1};
  Vector2 max{-1, -1};

  bool empty() const { return min.x > max.x || min.y > max.y; }
  Vector2 center() const { return (min + max) * 0.5f; }
  Vector2 size() const { return empty() ? Vector2::zero() : max - min; }
  Vector2 extents() const { return size() * 0.5f; }
  bool Contains(const Vector2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};
