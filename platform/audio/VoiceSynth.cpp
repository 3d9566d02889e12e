#include "platform/audio/VoiceSynth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr float kRate = static_cast<float>(VoiceSynth::kSampleRate);
constexpr float kPi = 3.14159265358979f;
// Pitch, duty and filter sweeps move on every block of this many samples.
constexpr int kBlock = 64;
// A loop's end is faded into its start over this long.
constexpr float kLoopJoin = 0.05f;

// One cycle of a sine, looked up by the top 12 bits of a phase.
const std::array<float, 4096>& SineTable() {
  static const std::array<float, 4096> table = [] {
    std::array<float, 4096> t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = std::sin(2.0f * kPi * static_cast<float>(i) / 4096.0f);
    return t;
  }();
  return table;
}

// A two-pole filter (direct form I).
struct Biquad {
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  void Set(float cutoff, bool highPass) {
    const float w = 2.0f * kPi * std::clamp(cutoff, 20.0f, 0.45f * kRate) / kRate;
    const float c = std::cos(w), alpha = std::sin(w) / (2.0f * 0.7071f);
    const float a0 = 1.0f + alpha;
    const float edge = highPass ? (1.0f + c) : (1.0f - c);
    b0 = edge / 2.0f / a0;
    b1 = (highPass ? -edge : edge) / a0;
    b2 = b0;
    a1 = -2.0f * c / a0;
    a2 = (1.0f - alpha) / a0;
  }
  float Run(float x) {
    // The last output enters last: the sample waits on one multiply and one subtraction.
    const float known = b0 * x + b1 * x1 + b2 * x2 - a2 * y2;
    const float y = known - a1 * y1;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

float Envelope(const SynthLayer& l, float t) {
  if (t < l.attack) return t / l.attack;
  t -= l.attack;
  if (t < l.sustain) return 1.0f + l.punch * (1.0f - t / l.sustain);
  t -= l.sustain;
  if (t < l.decay) {
    const float left = 1.0f - t / l.decay;
    return left * left;
  }
  return 0;
}

// The samples of one block of a layer, added to `out`: the oscillator of the kind, through
// the filters, under an envelope that moves in a straight line across the block. The phase
// is a 32-bit fraction of a cycle, so it wraps by itself.
struct Oscillator {
  uint32_t phase = 0, step = 0, duty = 0x80000000u;
  float noise = 0;
  uint32_t noiseState = 0;
};

template <SynthWave kWave>
void RenderBlock(Oscillator& oscillator, Biquad* lowPass, Biquad* highPass, float level, float levelStep, float* out,
                 size_t count) {
  const auto& sine = SineTable();
  // Worked on in copies: `out` could alias them, and they would go through memory each sample.
  Oscillator o = oscillator;
  Biquad low = lowPass ? *lowPass : Biquad{}, high = highPass ? *highPass : Biquad{};
  const bool useLow = lowPass != nullptr, useHigh = highPass != nullptr;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t before = o.phase;
    o.phase += o.step;
    float value;
    if constexpr (kWave == SynthWave::Square) {
      value = o.phase < o.duty ? 1.0f : -1.0f;
    } else if constexpr (kWave == SynthWave::Saw) {
      value = static_cast<float>(o.phase >> 8) / 8388608.0f - 1.0f;
    } else if constexpr (kWave == SynthWave::Sine) {
      value = sine[o.phase >> 20];
    } else {
      // A new value at each half cycle (the top bit of the phase turns).
      const uint32_t next = o.noiseState * 1664525u + 1013904223u;
      const bool turned = ((o.phase ^ before) & 0x80000000u) != 0;
      o.noiseState = turned ? next : o.noiseState;
      const float drawn = static_cast<float>(next >> 8) / 8388608.0f - 1.0f;
      o.noise = turned ? drawn : o.noise;
      value = o.noise;
    }
    if (useLow) value = low.Run(value);
    if (useHigh) value = high.Run(value);
    out[i] += value * (level + levelStep * static_cast<float>(i));
  }
  oscillator = o;
  if (lowPass) *lowPass = low;
  if (highPass) *highPass = high;
}

// A fraction of a cycle (0..1) as the oscillator's phase.
uint32_t Fraction(float f) { return static_cast<uint32_t>(std::clamp(f, 0.0f, 1.0f) * 4294967040.0f); }

void RenderLayer(const SynthLayer& layer, std::vector<float>& out) {
  const auto& sine = SineTable();
  const size_t total = out.size();
  const size_t start = static_cast<size_t>(std::lround(layer.delay * kRate));
  const size_t end = std::min(total, static_cast<size_t>(std::lround(layer.end() * kRate)));
  Biquad low, high;
  const bool useLow = layer.lowPass > 0, useHigh = layer.highPass > 0;
  if (useLow) low.Set(layer.lowPass, false);
  if (useHigh) high.Set(layer.highPass, true);
  Oscillator o;
  o.noiseState = layer.seed * 2654435761u + 12345u;
  auto render = [&] {
    switch (layer.wave) {
      case SynthWave::Square: return &RenderBlock<SynthWave::Square>;
      case SynthWave::Saw: return &RenderBlock<SynthWave::Saw>;
      case SynthWave::Sine: return &RenderBlock<SynthWave::Sine>;
      default: return &RenderBlock<SynthWave::Noise>;
    }
  }();
  float level = Envelope(layer, 0) * layer.volume;
  for (size_t block = start; block < end; block += kBlock) {
    const float t = static_cast<float>(block - start) / kRate;
    float semitones = 0;
    if (!layer.arpeggio.empty() && layer.arpeggioStep > 0) {
      const size_t index = std::min(layer.arpeggio.size() - 1, static_cast<size_t>(t / layer.arpeggioStep));
      semitones += layer.arpeggio[index];
    }
    if (layer.vibratoDepth > 0) {
      const float v = layer.vibratoRate * t;
      semitones += layer.vibratoDepth * sine[static_cast<size_t>((v - std::floor(v)) * 4096.0f) & 4095u];
    }
    const float frequency = layer.frequency * std::exp2(layer.slide * t + semitones / 12.0f);
    o.step = Fraction(std::clamp(frequency, 1.0f, 0.45f * kRate) / kRate);
    o.duty = Fraction(std::clamp(layer.duty + layer.dutySweep * t, 0.05f, 0.95f));
    if (useLow && layer.lowPassSweep != 0) low.Set(layer.lowPass * std::exp2(layer.lowPassSweep * t), false);
    const size_t count = std::min(end, block + kBlock) - block;
    const float next = Envelope(layer, static_cast<float>(block - start + count) / kRate) * layer.volume;
    render(o, useLow ? &low : nullptr, useHigh ? &high : nullptr, level, (next - level) / static_cast<float>(count),
           out.data() + block, count);
    level = next;
  }
}
}  // namespace

size_t VoiceSynth::SampleCount(float lengthSeconds) {
  return static_cast<size_t>(std::lround(std::max(0.0f, lengthSeconds) * kRate));
}

std::vector<int16_t> VoiceSynth::Render(const SynthVoice& voice) {
  const size_t count = SampleCount(voice.length);
  const size_t join = voice.loop ? std::min(SampleCount(kLoopJoin), count / 4) : 0;
  std::vector<float> mix(count + join, 0.0f);
  for (const SynthLayer& layer : voice.layers) RenderLayer(layer, mix);
  // What sounds past a loop's end is faded into its start, so the loop joins smoothly.
  for (size_t i = 0; i < join; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(join);
    mix[i] = mix[i] * w + mix[count + i] * (1.0f - w);
  }
  std::vector<int16_t> samples(count);
  for (size_t i = 0; i < count; ++i) {
    // Written so as to compile without branches (the sign of sound is no pattern to predict).
    const float x = std::min(std::max(mix[i] * voice.gain, -1.0f), 1.0f) * 32767.0f;
    samples[i] = static_cast<int16_t>(x + std::copysign(0.5f, x));
  }
  return samples;
}
