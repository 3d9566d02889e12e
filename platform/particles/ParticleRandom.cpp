/*
 * Spreads one seed over the generator's state and turns two draws into a disc point.
 */
#include "platform/particles/ParticleRandom.h"

#include <cmath>

void ParticleRandom::Seed(uint32_t seed) {
  s_[0] = seed ? seed : 0x9E3779B9u;
  for (int i = 1; i < 4; ++i) s_[i] = s_[i - 1] * 1812433253u + 1u;
}

Vector2 ParticleRandom::InsideUnitCircle() {
  const float angle = Value() * 6.28318530718f;
  // The root keeps density even by area: a draw of 0.25 gives radius 0.5.
  const float r = std::sqrt(Value());
  return {std::cos(angle) * r, std::sin(angle) * r};
}
