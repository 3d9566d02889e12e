#include "core/SoundRandom.h"

#include "platform/Engine.h"
#include "platform/Random.h"

namespace {

constexpr uint32_t kSoundSeed = 0x50D5EED;

RandomState& Stream() {
  static RandomState state = [] {
    const RandomState game = Random::state();
    Random::Seed(kSoundSeed);
    const RandomState sound = Random::state();
    Random::SetState(game);
    return sound;
  }();
  return state;
}

// A new engine (each test) starts the sounds' stream again.
const bool kResetHook = [] {
  Engine::AddResetHook([] {
    const RandomState game = Random::state();
    Random::Seed(kSoundSeed);
    Stream() = Random::state();
    Random::SetState(game);
  });
  return true;
}();

}  // namespace

float SoundRandom::Range(float min, float max) {
  // The same generator with the sounds' own state, swapped in for the one draw.
  const RandomState game = Random::state();
  Random::SetState(Stream());
  const float value = Random::Range(min, max);
  Stream() = Random::state();
  Random::SetState(game);
  return value;
}
