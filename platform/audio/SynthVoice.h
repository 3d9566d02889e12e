// The written recipe of one sound effect: a few oscillator layers, each with its envelope,
// pitch movement, filters and start delay, mixed over the voice's length. VoiceSynth turns
// it into samples; SynthVoiceJson reads it from a sound table.
#pragma once
#include <cstdint>
#include <vector>

enum class SynthWave { Square, Saw, Sine, Noise };

struct SynthLayer {
  SynthWave wave = SynthWave::Square;
  float delay = 0;     // seconds from the voice's start
  float volume = 1;    // 0..1
  // Envelope, in seconds: a linear rise, a hold whose level starts `punch` above full and
  // falls back to it, and a fall to silence.
  float attack = 0;
  float sustain = 0.1f;
  float punch = 0;
  float decay = 0.1f;
  // Pitch: the start frequency, a slide in octaves per second, a vibrato (depth in
  // semitones, rate in Hz) and an arpeggio of semitone steps taken every `arpeggioStep`
  // seconds (the last one held). Noise is redrawn at twice the frequency.
  float frequency = 440;
  float slide = 0;
  float vibratoDepth = 0;
  float vibratoRate = 0;
  std::vector<float> arpeggio;
  float arpeggioStep = 0;
  // Square waves: the part of a cycle spent high, swept by `dutySweep` per second.
  float duty = 0.5f;
  float dutySweep = 0;
  // Two-pole filters, cut-off in Hz (0: off); the low-pass swept in octaves per second.
  float lowPass = 0;
  float lowPassSweep = 0;
  float highPass = 0;
  uint32_t seed = 1;  // the noise's own sequence

  float end() const { return delay + attack + sustain + decay; }
};

struct SynthVoice {
  float length = 0.2f;  // seconds of sound
  float gain = 1;       // on the mix of the layers
  // A looping voice is made to join its end to its start without a click.
  bool loop = false;
  std::vector<SynthLayer> layers;
};
