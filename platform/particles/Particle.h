// One live particle: where it is and where it goes (in the system's simulation space),
// how long it has left, and its size, rotation and colour.
#pragma once
#include "platform/Color.h"
#include "platform/Vector3.h"

struct Particle {
  Vector3 position;
  Vector3 velocity;  // units per second
  float remainingLifetime = 0;
  float startLifetime = 0;
  float size = 1;
  float rotation = 0;  // radians, about the view axis
  Color color = Color::white();
};
