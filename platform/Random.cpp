/*
 * Draws all values from one shared state: the float and point methods build on the raw 32-bit
 * draw, so every draw moves the sequence for later callers. The state has no lock.
 */
#include "platform/Random.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Mathf.h"

namespace {

// Each word comes from the one before, wrapping at 32 bits. Seed 0 gives s1 = 1, so no seed yields
// the all-zero state.
constexpr RandomState StateFromSeed(uint32_t seed) {
  RandomState s;
  s.s0 = seed;
  s.s1 = s.s0 * 1812433253u + 1u;
  s.s2 = s.s1 * 1812433253u + 1u;
  s.s3 = s.s2 * 1812433253u + 1u;
  return s;
}

constexpr uint32_t kDefaultSeed = 0x5EED1234u;
RandomState g_state = StateFromSeed(kDefaultSeed);

// A reset engine starts the random stream over, so that what one test drew never changes the
// next one's draws.
const bool kReseedOnReset = [] {
  Engine::AddResetHook([] { g_state = StateFromSeed(kDefaultSeed); });
  return true;
}();

}  // namespace

void Random::Seed(uint32_t seed) { g_state = StateFromSeed(seed); }

RandomState Random::state() { return g_state; }

void Random::SetState(const RandomState& state) {
  if (state.s0 == 0 && state.s1 == 0 && state.s2 == 0 && state.s3 == 0) {
    g_state = StateFromSeed(0);
    return;
  }
  g_state = state;
}

uint32_t Random::NextUInt() {
  RandomState& s = g_state;
  uint32_t t = s.s0 ^ (s.s0 << 11);
  s.s0 = s.s1;
  s.s1 = s.s2;
  s.s2 = s.s3;
  s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
  return s.s3;
}

int Random::Range(int first, int second) {
  // Returns without drawing, so the sequence does not advance.
  if (first == second) return first;
  // The span fits in 32 unsigned bits for any pair of ints.
  int64_t span = first < second ? int64_t(second) - first : int64_t(first) - second;
  // The high half of the product scales the draw to the span: for Range(5, 2) the span is 3, and a
  // draw of 0x80000000 gives step 1, hence 4.
  int64_t step = int64_t((uint64_t(NextUInt()) * uint64_t(span)) >> 32);  // in [0, span)
  return first < second ? int(first + step) : int(first - step);
}

// Keeps 23 bits, which a float holds exactly, so both 0 and 1 can occur.
float Random::Value() { return float(NextUInt() & 0x7FFFFFu) / 8388607.0f; }

float Random::Range(float min, float max) {
  float t = Value();
  float v = min * (1.0f - t) + max * t;
  float lo = Mathf::Min(min, max), hi = Mathf::Max(min, max);
  // Rounding in the blend could land just outside the bounds.
  return Mathf::Clamp(v, lo, hi);
}

// Redraws points of the square that miss the circle, so the number of draws varies from call to
// call.
Vector2 Random::InsideUnitCircle() {
  for (;;) {
    Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector2 Random::OnUnitCircle() {
  float angle = Range(0.0f, 2.0f * Mathf::PI);
  return {std::cos(angle), std::sin(angle)};
}
