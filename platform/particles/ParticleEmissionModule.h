// How many particles a system emits: a rate per second during each cycle and bursts of
// a given count at given times of the cycle.
#pragma once
#include <vector>

#include "platform/particles/MinMaxCurve.h"

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 1;
};

struct ParticleEmissionModule {
  bool enabled = true;
  // Particles per second; a random rate is drawn afresh each step.
  MinMaxCurve rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;

  void SetBursts(std::vector<ParticleBurst> list) { bursts = std::move(list); }
};
