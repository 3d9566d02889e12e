// An absorb-beam effect: a particle stream stretched from its own place to a drone's target,
// played once, after which the effect goes back to the pool. No part of the game starts it
// yet; it is there for effects that draw a beam between two ships.
#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class ParticleSystem;
class Ship_Behaviour;

class CorveitAbsorbScript : public Component {
  GAME_COMPONENT(CorveitAbsorbScript)
public:
  // The particle system that draws the beam.
  Ref<ParticleSystem> EffectPS;

  // Turns the effect towards `CorveitTarget`, stretches the stream over the distance, plays
  // it and parks the effect after the stream's duration. `GarbageBase` is not used.
  void StartOrientation(Ship_Behaviour* GarbageBase, Ship_Behaviour* CorveitTarget);

private:
  Task OrientationRoutine(Ref<Ship_Behaviour> target);
};
