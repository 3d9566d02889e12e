// The private random sequence of one particle system, so that particle effects never
// disturb the game's own random draws (xorshift128, seeded per system).
#pragma once
#include <cstdint>

#include "platform/Vector2.h"

class ParticleRandom {
public:
  explicit ParticleRandom(uint32_t seed = 1) { Seed(seed); }
  void Seed(uint32_t seed);
  uint32_t NextUInt();
  // In [0, 1], both included.
  float Value();
  float Range(float a, float b) { return a + (b - a) * Value(); }
  // Uniform inside the unit circle.
  Vector2 InsideUnitCircle();

private:
  uint32_t s_[4] = {};
};
