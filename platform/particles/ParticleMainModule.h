// The main settings of a particle system: its cycle (duration, loop, delay), what each new
// particle starts with, the simulation space and the time it runs on.
#pragma once
#include "platform/particles/MinMaxCurve.h"
#include "platform/particles/MinMaxGradient.h"

enum class ParticleSystemSimulationSpace {
  Local,  // particles move with the system's object (position, rotation and scale)
  World,  // once emitted, particles stay where the world puts them
};

struct ParticleMainModule {
  // Seconds of one emission cycle (at least 0.05).
  float duration = 5;
  // Read at the end of each cycle: switching it off while playing lets the current cycle finish.
  bool loop = true;
  // Seconds between Play and the first cycle (drawn once per Play).
  MinMaxCurve startDelay = 0.0f;
  MinMaxCurve startLifetime = 5.0f;
  MinMaxCurve startSpeed = 5.0f;
  MinMaxCurve startSize = 1.0f;
  MinMaxCurve startRotation = 0.0f;  // radians
  MinMaxGradient startColor = Color::white();
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
  // Plays each time the object becomes active.
  bool playOnAwake = true;
  // Emission stops while this many particles are alive.
  int maxParticles = 1000;
  // Steps on the real frame time, so it runs at time scale 0.
  bool useUnscaledTime = false;
  // Multiplies the time the system is stepped by.
  float simulationSpeed = 1;
};
