#include "platform/audio/VoiceSynth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr float kRate = static_cast<float>(VoiceSynth::kSampleRate);
constexpr float kPi = 3.14159265358979f;
// Pitch, duty and filter sweeps move on every block of this many samples.
constexpr int kBlock = 32;
// A loop's end is faded into its start over this long.
constexpr float kLoopJoin = 0.05f;

// One cycle of a sine, looked up by phase (0..1).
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
    const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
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

void RenderLayer(const SynthLayer& layer, std::vector<float>& out) {
  const auto& sine = SineTable();
  const size_t total = out.size();
  const size_t start = static_cast<size_t>(std::lround(layer.delay * kRate));
  const size_t end = std::min(total, static_cast<size_t>(std::lround(layer.end() * kRate)));
  Biquad low, high;
  const bool useLow = layer.lowPass > 0, useHigh = layer.highPass > 0;
  if (useLow) low.Set(layer.lowPass, false);
  if (useHigh) high.Set(layer.highPass, true);
  uint32_t noiseState = layer.seed * 2654435761u + 12345u;
  float noise = 0, phase = 0, step = 0, duty = layer.duty;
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
    step = std::clamp(frequency, 1.0f, 0.45f * kRate) / kRate;
    duty = std::clamp(layer.duty + layer.dutySweep * t, 0.05f, 0.95f);
    if (useLow && layer.lowPassSweep != 0) low.Set(layer.lowPass * std::exp2(layer.lowPassSweep * t), false);
    const size_t blockEnd = std::min(end, block + kBlock);
    for (size_t i = block; i < blockEnd; ++i) {
      const float local = static_cast<float>(i - start) / kRate;
      const float before = phase;
      phase += step;
      if (phase >= 1.0f) phase -= 1.0f;
      float value;
      switch (layer.wave) {
        case SynthWave::Square: value = phase < duty ? 1.0f : -1.0f; break;
        case SynthWave::Saw: value = 2.0f * phase - 1.0f; break;
        case SynthWave::Sine: value = sine[static_cast<size_t>(phase * 4096.0f) & 4095u]; break;
        default:
          // A new value at each half cycle.
          if (phase < before || (before < 0.5f && phase >= 0.5f)) {
            noiseState = noiseState * 1664525u + 1013904223u;
            noise = static_cast<float>(noiseState >> 8) / 8388608.0f - 1.0f;
          }
          value = noise;
          break;
      }
      if (useLow) value = low.Run(value);
      if (useHigh) value = high.Run(value);
      out[i] += value * layer.volume * Envelope(layer, local);
    }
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
  for (size_t i = 0; i < count; ++i)
    samples[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i] * voice.gain, -1.0f, 1.0f) * 32767.0f));
  return samples;
}
