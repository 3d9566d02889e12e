#include "platform/particles/ParticleRandom.h"

#include <cmath>

void ParticleRandom::Seed(uint32_t seed) {
  s_[0] = seed ? seed : 0x9E3779B9u;
  for (int i = 1; i < 4; ++i) s_[i] = s_[i - 1] * 1812433253u + 1u;
}

uint32_t ParticleRandom::NextUInt() {
  uint32_t t = s_[0] ^ (s_[0] << 11);
  s_[0] = s_[1];
  s_[1] = s_[2];
  s_[2] = s_[3];
  s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
  return s_[3];
}

float ParticleRandom::Value() { return static_cast<float>(NextUInt() >> 8) / 16777215.0f; }

Vector2 ParticleRandom::InsideUnitCircle() {
  const float angle = Value() * 6.28318530718f;
  const float r = std::sqrt(Value());
  return {std::cos(angle) * r, std::sin(angle) * r};
}
