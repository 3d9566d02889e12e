// The private random sequence of one particle system, so that particle effects never
// disturb the game's own random draws (xorshift128, seeded per system).
#pragma once
#include <cstdint>

#include "platform/Vector2.h"

class ParticleRandom {
public:
  explicit ParticleRandom(uint32_t seed = 1) { Seed(seed); }
  void Seed(uint32_t seed);
  uint32_t NextUInt() {
    const uint32_t t = s_[0] ^ (s_[0] << 11);
    s_[0] = s_[1];
    s_[1] = s_[2];
    s_[2] = s_[3];
    s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
    return s_[3];
  }
  // In [0, 1], both included.
  float Value() { return static_cast<float>(NextUInt() >> 8) / 16777215.0f; }
  float Range(float a, float b) { return a + (b - a) * Value(); }
  // Uniform inside the unit circle.
  Vector2 InsideUnitCircle();

private:
  uint32_t s_[4] = {};
};
