// The sound effects' synthesiser: renders a written voice (SynthVoice) to 16-bit mono
// samples, the same samples every time for the same voice.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/SynthVoice.h"

class VoiceSynth {
public:
  static constexpr int kSampleRate = 44100;

  // round(length x kSampleRate) samples.
  static std::vector<int16_t> Render(const SynthVoice& voice);
  static size_t SampleCount(float lengthSeconds);
};
