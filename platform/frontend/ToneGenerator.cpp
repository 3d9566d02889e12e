#include "platform/frontend/ToneGenerator.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kTwoPi = 6.2831853f;

uint32_t Hash(const std::string& text) {
  uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

bool Has(const std::string& name, const char* word) { return name.find(word) != std::string::npos; }

// A small, seeded noise source (the game's Random is never drawn here).
struct Noise {
  uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

void Push(std::vector<int16_t>& out, float value) {
  const auto sample = static_cast<int16_t>(std::clamp(value, -1.0f, 1.0f) * 26000.0f);
  out.push_back(sample);
  out.push_back(sample);
}

// Notes of a pentatonic scale above 220 Hz.
float Note(int step) {
  static const int kSemitones[5] = {0, 2, 4, 7, 9};
  const int octave = step / 5, degree = step % 5;
  return 220.0f * std::pow(2.0f, static_cast<float>(octave * 12 + kSemitones[degree]) / 12.0f);
}
}  // namespace

std::vector<int16_t> ToneGenerator::Generate(const std::string& name, float lengthSeconds, bool loop) {
  const uint32_t h = Hash(name);
  Noise noise{h | 1u};
  std::vector<int16_t> out;
  const float rate = static_cast<float>(kSampleRate);

  if (loop && lengthSeconds >= 30) {
    // Music: eight notes of a quarter second, soft and round, looping.
    const int notes = 8, perNote = kSampleRate / 4;
    out.reserve(static_cast<size_t>(notes * perNote * 2));
    for (int n = 0; n < notes; ++n) {
      const float f = Note(static_cast<int>((h >> (n * 3)) % 10));
      for (int i = 0; i < perNote; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float envelope = std::min(1.0f, t * 40.0f) * std::exp(-t * 5.0f);
        const float tone = std::sin(kTwoPi * f * t) * 0.6f + std::sin(kTwoPi * f * 2.0f * t) * 0.15f;
        Push(out, tone * envelope * 0.25f);
      }
    }
    return out;
  }
  if (loop) {
    // Ambience and engines: two seconds of hum under soft noise, whole cycles so it loops clean.
    const float f = 55.0f + static_cast<float>(h % 6) * 11.0f;
    const int samples = kSampleRate * 2;
    float smooth = 0;
    for (int i = 0; i < samples; ++i) {
      const float t = static_cast<float>(i) / rate;
      smooth += (noise.Next() - smooth) * 0.05f;
      Push(out, (std::sin(kTwoPi * f * t) * 0.5f + smooth * 0.8f) * 0.18f);
    }
    return out;
  }

  const float length = std::clamp(lengthSeconds, 0.06f, 0.8f);
  const int samples = static_cast<int>(length * rate);
  out.reserve(static_cast<size_t>(samples * 2));
  const bool burst = Has(name, "Explosion") || Has(name, "Death") || Has(name, "Impact") || Has(name, "Hit") ||
                     Has(name, "Bomb") || Has(name, "Explo");
  const int kind = burst ? 2 : static_cast<int>(h % 4 == 2 ? 0 : h % 4);
  const float f0 = 260.0f + static_cast<float>((h >> 4) % 24) * 45.0f;
  float phase = 0, smooth = 0;
  for (int i = 0; i < samples; ++i) {
    const float t = static_cast<float>(i) / rate;
    const float progress = static_cast<float>(i) / static_cast<float>(samples);
    const float envelope = std::min(1.0f, t * 200.0f) * (1.0f - progress) * (1.0f - progress);
    float value = 0;
    switch (kind) {
      case 0: {  // a falling chirp
        phase += kTwoPi * f0 * (1.5f - progress) / rate;
        value = std::sin(phase);
        break;
      }
      case 1: {  // a square blip
        phase += kTwoPi * f0 / rate;
        value = std::sin(phase) > 0 ? 0.5f : -0.5f;
        break;
      }
      case 2: {  // a noise burst, darker as it fades
        smooth += (noise.Next() - smooth) * (0.6f - 0.5f * progress);
        value = smooth * 1.4f;
        break;
      }
      default: {  // a rising two-note chime
        const float f = progress < 0.4f ? f0 : f0 * 1.5f;
        phase += kTwoPi * f / rate;
        value = std::sin(phase) * 0.8f;
        break;
      }
    }
    Push(out, value * envelope * 0.5f);
  }
  return out;
}
