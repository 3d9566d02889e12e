// Steps every live particle system once per frame at FrameStage::Render (after the
// after-frame updates, so that effects emit from the frame's final transforms), in scaled
// time or in real time for systems that ask for it; each step then reports its collisions.
#pragma once
#include <cstddef>
#include <cstdint>

class ParticleSystem;

class ParticleDriver {
public:
  // Called by ParticleSystem when it becomes active and enabled, and when it stops being so.
  static void Add(ParticleSystem& system);
  static void Remove(ParticleSystem& system);
  static size_t Count();
  // A fresh seed for a system without a fixed one; the sequence restarts with Engine::Reset.
  static uint32_t NextSeed();
  // One step of every live system (the frame's FrameStage::Render hook).
  static void StepAll();
  // Drops a system's place without touching the list (the list is being cleared).
  static void Forget(ParticleSystem& system);
};
