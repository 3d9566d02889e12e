// Stand-in sounds until there are recordings: each sound name gets a short tone, chirp or
// noise of its own (drawn from the name), so that the game's events can be heard apart.
// Long looping clips (music) become a short melody loop; other loops a low hum.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class ToneGenerator {
public:
  static constexpr int kSampleRate = 44100;
  // Interleaved 16-bit stereo samples. `lengthSeconds` is the clip's length in the sound
  // table; a one-shot is cut to at most 0.8 s.
  static std::vector<int16_t> Generate(const std::string& name, float lengthSeconds, bool loop);
};
