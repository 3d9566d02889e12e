// Where a collider's object sits in the frame of the body that carries it (play-field
// units, radians) and its world scale: what its solver shape is built from.
#pragma once
#include "platform/Vector2.h"

struct ColliderFrame {
  Vector2 position;
  float angle = 0;  // radians
  Vector2 scale{1, 1};

  // Equal within what float round-off through the transform chain leaves.
  bool Near(const ColliderFrame& o) const;
};
