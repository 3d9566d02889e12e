// The game's one global random generator (xorshift128): ranges, unit values and points in circles.
// Deterministic: the same seed gives the same sequence; before any Seed() it starts from a fixed seed.
#pragma once
#include <cstdint>

#include "platform/Vector2.h"
#include "platform/Vector3.h"

// The generator's whole state, to save and restore it around code that must not disturb it.
struct RandomState {
  uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
};

class Random {
public:
  static void Seed(uint32_t seed);
  static RandomState state();
  // An all-zero state would stall the generator; it is replaced by the state of Seed(0).
  static void SetState(const RandomState& state);

  // A whole number from the first bound (inclusive) towards the second (exclusive):
  // Range(0, 3) gives 0, 1 or 2; reversed, Range(5, 2) gives 5, 4 or 3; Range(4, 4) gives 4.
  static int Range(int first, int second);
  // A float between the bounds, both included; the bounds may come in either order.
  static float Range(float min, float max);
  // A float in [0, 1], both included.
  static float Value();
  // A point inside or on the unit circle / sphere, uniformly spread.
  static Vector2 InsideUnitCircle();
  static Vector3 InsideUnitSphere();
  // A point on the unit circle at a uniform angle.
  static Vector2 OnUnitCircle();
  // The raw next 32 bits.
  static uint32_t NextUInt();
};
