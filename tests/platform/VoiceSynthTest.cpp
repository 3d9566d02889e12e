// The effects' synthesiser: the same voice gives the same samples, of its length, and each
// parameter shows in what is heard (pitch, period, filters, envelope, loops).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/audio/SynthVoiceJson.h"
#include "platform/audio/VoiceSynth.h"

namespace {
using Samples = std::vector<int16_t>;
constexpr float kRate = VoiceSynth::kSampleRate;

SynthVoice Voice(float length, std::vector<SynthLayer> layers, bool loop = false) {
  SynthVoice v;
  v.length = length;
  v.layers = std::move(layers);
  v.loop = loop;
  return v;
}
// A layer that holds for its whole length and has no decay. The other fields keep SynthLayer's
// defaults, so a test hears only what it changes itself.
SynthLayer Layer(SynthWave wave, float frequency, float length) {
  SynthLayer l;
  l.wave = wave;
  l.frequency = frequency;
  l.sustain = length;
  l.decay = 0;
  return l;
}

// Sign changes per second over [from, to) of the samples.
float Crossings(const Samples& s, size_t from, size_t to) {
  // Zero counts as positive here. A plain tone changes sign twice a cycle, so 400 Hz gives about
  // 800; the tests compare two results, and the factor of two cancels. The range must not be
  // empty, as its length is the divisor.
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return static_cast<float>(n) * kRate / static_cast<float>(to - from);
}
// The power at one frequency (Goertzel).
double PowerAt(const Samples& s, double frequency) {
  const double k = 2 * std::cos(2 * M_PI * frequency / kRate);
  double a = 0, b = 0;
  for (int16_t x : s) {
    // Each sample, scaled to -1..1, feeds a resonator tuned by k; a and b are its last two states,
    // from which the power is worked out at the end without a full transform.
    const double c = x / 32768.0 + k * a - b;
    b = a;
    a = c;
  }
  return (a * a + b * b - k * a * b) / static_cast<double>(s.size());
}
// The highest normalised autocorrelation at a lag within [from, to].
double BestCorrelation(const Samples& s, size_t from, size_t to) {
  double best = -1;
  for (size_t lag = from; lag <= to; ++lag) {
    double xy = 0, xx = 0, yy = 0;
    // Only pairs that both lie in the samples are summed. At a lag as long as the samples there
    // are none, and the score is 0.
    for (size_t i = 0; i + lag < s.size(); ++i) {
      xy += double(s[i]) * s[i + lag];
      xx += double(s[i]) * s[i];
      yy += double(s[i + lag]) * s[i + lag];
    }
    // Dividing by both parts' energy takes the loudness out, so a perfect repeat scores close to
    // 1. The added 1 keeps silence from dividing by zero.
    best = std::max(best, xy / std::sqrt(xx * yy + 1));
  }
  return best;
}
// The mean square rather than the sum, so windows of different lengths can be compared. The window
// must not be empty.
double Energy(const Samples& s, size_t from, size_t to) {
  double e = 0;
  for (size_t i = from; i < to; ++i) e += double(s[i]) * s[i];
  return e / static_cast<double>(to - from);
}

TEST(VoiceSynth, TheSameVoiceGivesTheSameSamplesOfItsLength) {
  SynthLayer noise = Layer(SynthWave::Noise, 3000, 0.2f);
  noise.lowPass = 1500;
  noise.lowPassSweep = -2;
  SynthLayer tone = Layer(SynthWave::Square, 440, 0.1f);
  // Delay, sustain and decay come to 0.25 s and the noise lasts 0.2 s, both short of the voice's
  // 0.3 s: the sample count has to come from the voice, not from its layers.
  tone.delay = 0.05f;
  tone.decay = 0.1f;
  tone.arpeggio = {0, 7};
  tone.arpeggioStep = 0.05f;
  tone.vibratoDepth = 0.5f;
  tone.vibratoRate = 8;
  const SynthVoice voice = Voice(0.3f, {noise, tone});
  const Samples once = VoiceSynth::Render(voice);
  EXPECT_EQ(once, VoiceSynth::Render(voice));
  EXPECT_EQ(once.size(), static_cast<size_t>(std::lround(0.3f * kRate)));
  // Two silent buffers would be equal as well, so the peak has to show that something was heard.
  EXPECT_GT(*std::max_element(once.begin(), once.end()), 3000);
  // Another noise sequence sounds alike but is another sound.
  SynthVoice other = voice;
  other.layers[0].seed = 2;
  EXPECT_NE(once, VoiceSynth::Render(other));
  // A voice of no length gives no samples, even though its layer would last 0.2 s.
  EXPECT_TRUE(VoiceSynth::Render(Voice(0, {noise})).empty());
}

TEST(VoiceSynth, EachParameterShowsInWhatIsHeard) {
  // The checks cut their windows as fractions of n, so n / 4 stands for the first 0.125 s of the
  // layer.
  const size_t n = static_cast<size_t>(0.5f * kRate);
  struct Case {
    const char* what;
    std::function<void(SynthLayer&)> set;  // on a 0.5 s layer
    std::function<void(const Samples&)> check;
  };
  // The slide limits fit a slide counted in octaves per second. The first and last quarters lie
  // 0.375 s apart, so a slide of 2 moves the pitch 0.75 octave: a factor of 1.68 upwards, above
  // the 1.6 asked, or 0.59 downwards, below the 0.6. The square's window of lags, 90 to 110,
  // surrounds the 100 samples that one 441 Hz cycle takes at 44100 samples a second.
  const Case cases[] = {
      {"a rising slide rises",
       [](SynthLayer& l) { l.wave = SynthWave::Sine, l.frequency = 300, l.slide = 2; },
       [&](const Samples& s) { EXPECT_GT(Crossings(s, 3 * n / 4, n), 1.6f * Crossings(s, 0, n / 4)); }},
      {"a falling slide falls",
       [](SynthLayer& l) { l.wave = SynthWave::Saw, l.frequency = 1200, l.slide = -2; },
       [&](const Samples& s) { EXPECT_LT(Crossings(s, 3 * n / 4, n), 0.6f * Crossings(s, 0, n / 4)); }},
      {"a square has its period",
       [](SynthLayer& l) { l.wave = SynthWave::Square, l.frequency = 441; },
       [&](const Samples& s) { EXPECT_GT(BestCorrelation(s, 90, 110), 0.95); }},
      {"noise has none",
       [](SynthLayer& l) { l.wave = SynthWave::Noise, l.frequency = 8000; },
       [&](const Samples& s) { EXPECT_LT(BestCorrelation(s, 20, 2000), 0.2); }},
      {"an arpeggio's octave doubles the pitch",
       [](SynthLayer& l) { l.wave = SynthWave::Sine, l.frequency = 400, l.arpeggio = {0, 12}, l.arpeggioStep = 0.25f; },
       [&](const Samples& s) {
         // The note changes at 0.25 s, which is n / 2. Leaving out 100 samples on each side keeps
         // both notes out of each other's window.
         EXPECT_NEAR(Crossings(s, n / 2 + 100, n) / Crossings(s, 0, n / 2 - 100), 2.0f, 0.1f);
       }},
      {"a vibrato moves the pitch both ways",
       [](SynthLayer& l) { l.wave = SynthWave::Sine, l.frequency = 500, l.vibratoDepth = 12, l.vibratoRate = 2; },
       [&](const Samples& s) {
         // Rate 2 Hz: up an octave over the first eighth of a second, down below in the third.
         EXPECT_GT(Crossings(s, n / 8, n / 4), 1.3f * Crossings(s, 3 * n / 8, n / 2));
       }},
      {"the duty is the high part of a cycle",
       [](SynthLayer& l) { l.wave = SynthWave::Square, l.frequency = 441, l.duty = 0.2f; },
       [&](const Samples& s) {
         // Half a second holds 220.5 cycles, so the unfinished last one shifts the share by less
         // than 0.005, well within the 0.02 allowed.
         const auto high = std::count_if(s.begin(), s.end(), [](int16_t x) { return x > 0; });
         EXPECT_NEAR(static_cast<double>(high) / static_cast<double>(s.size()), 0.2, 0.02);
       }},
      {"a duty sweep widens it",
       [](SynthLayer& l) { l.wave = SynthWave::Square, l.frequency = 441, l.duty = 0.1f, l.dutySweep = 1.6f; },
       [&](const Samples& s) {
         // The casts to long are there because iterator offsets are signed. Both windows are a
         // quarter of the samples, so plain counts can be compared.
         auto high = [&](size_t a, size_t b) { return std::count_if(s.begin() + long(a), s.begin() + long(b), [](int16_t x) { return x > 0; }); };
         EXPECT_GT(high(3 * n / 4, n), 4 * high(0, n / 4));
       }},
      {"a low-pass keeps less above its cut-off",
       [](SynthLayer& l) { l.wave = SynthWave::Noise, l.frequency = 15000, l.lowPass = 1000; },
       [&](const Samples& s) { EXPECT_LT(PowerAt(s, 8000), PowerAt(s, 300) / 50); }},
      {"a high-pass keeps less below its cut-off",
       [](SynthLayer& l) { l.wave = SynthWave::Noise, l.frequency = 15000, l.highPass = 4000; },
       [&](const Samples& s) { EXPECT_LT(PowerAt(s, 300), PowerAt(s, 9000) / 50); }},
      {"an attack rises and a decay falls",
       [](SynthLayer& l) { l.wave = SynthWave::Saw, l.frequency = 220, l.attack = 0.2f, l.sustain = 0.1f, l.decay = 0.2f; },
       [&](const Samples& s) {
         // The middle window, 0.2 s to 0.3 s, is exactly the sustain. On a straight ramp the first
         // 0.05 s of the attack reaches a quarter of the level, a mean square of 1/48, far below
         // the quarter allowed.
         EXPECT_LT(Energy(s, 0, n / 10), Energy(s, 2 * n / 5, 3 * n / 5) / 4);
         EXPECT_LT(Energy(s, 9 * n / 10, n), Energy(s, 2 * n / 5, 3 * n / 5) / 20);
       }},
      {"a punch starts the sustain louder",
       [](SynthLayer& l) { l.wave = SynthWave::Sine, l.frequency = 220, l.punch = 1; },
       [&](const Samples& s) { EXPECT_GT(Energy(s, 0, n / 10), 2.5 * Energy(s, 9 * n / 10, n)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh layer for each case, so no setting carries over from the one before.
    SynthLayer layer = Layer(SynthWave::Sine, 440, 0.5f);
    c.set(layer);
    SynthVoice voice = Voice(0.5f, {layer});
    // Half gain leaves room below the 16-bit limit for a case that raises the level, such as the
    // punch. The checks compare ratios or shares, not absolute levels.
    voice.gain = 0.5f;
    const Samples s = VoiceSynth::Render(voice);
    // This must stop the test rather than just report: the checks index up to n and would read
    // past the end of a shorter result.
    ASSERT_EQ(s.size(), n);
    c.check(s);
  }
}

TEST(VoiceSynth, ALoopJoinsItsEndToItsStart) {
  // 0.5 s of a 110.3 Hz saw is not whole cycles: cut as it is, it would jump at the loop.
  SynthLayer saw = Layer(SynthWave::Saw, 110.3f, 0.6f);
  // The filter softens the saw's own drop in each cycle. Unfiltered, that drop would be a large
  // step too and would hide the one at the join.
  saw.lowPass = 2000;
  // The layer outlasts the voice by 0.1 s, so the cut falls in full sound: 0.5 s holds 55.15
  // cycles, and the end lies 0.15 of a cycle away from the start.
  const Samples cut = VoiceSynth::Render(Voice(0.5f, {saw}, false));
  const Samples looped = VoiceSynth::Render(Voice(0.5f, {saw}, true));
  auto largestStep = [](const Samples& s) {
    int most = 0;
    for (size_t i = 1; i < s.size(); ++i) most = std::max(most, std::abs(s[i] - s[i - 1]));
    return most;
  };
  auto joinStep = [](const Samples& s) { return std::abs(s.front() - s.back()); };
  // The unlooped voice has to show the jump first; otherwise the check on the looped one would
  // prove nothing.
  EXPECT_GT(joinStep(cut), 2 * largestStep(cut));
  EXPECT_LE(joinStep(looped), largestStep(looped));
}

TEST(SynthVoiceJson, ReadsAWrittenVoiceAndNamesEachFault) {
  std::vector<std::string> faults;
  const auto voice = SynthVoiceJson::Read(nlohmann::json::parse(R"({"length": 0.4, "gain": 0.5, "layers": [
      {"wave": "square", "frequency": 300, "sustain": 0.1, "decay": 0.2, "duty": 0.25, "dutySweep": 1,
       "arpeggio": [0, 4, 7], "arpeggioStep": 0.05, "lowPass": 2000, "lowPassSweep": -1, "highPass": 80},
      {"wave": "noise", "frequency": 5000, "delay": 0.1, "sustain": 0, "decay": 0.3, "seed": 4}]})"),
                                          false, faults);
  // Stops here on failure, as the lines below look into the voice. The message guards against an
  // empty fault list.
  ASSERT_TRUE(voice) << (faults.empty() ? "" : faults[0]);
  EXPECT_EQ(voice->layers.size(), 2u);
  EXPECT_EQ(voice->layers[0].arpeggio, (std::vector<float>{0, 4, 7}));
  EXPECT_EQ(voice->layers[0].duty, 0.25f);
  EXPECT_EQ(voice->layers[1].wave, SynthWave::Noise);
  EXPECT_EQ(voice->layers[1].seed, 4u);

  struct Case {
    const char* json;
    const char* fault;
  };
  // Each text breaks one rule and is otherwise complete, so the fault it names has to come first
  // in the list.
  const Case cases[] = {
      {R"([1])", "the voice is not an object"},
      {R"({"length": 0.2, "layers": []})", "\"layers\" is not a list of 1 to 8 layers"},
      {R"({"layers": [{"wave": "sine", "frequency": 440, "sustain": 0.1, "decay": 0}]})", "\"length\" is missing"},
      {R"({"length": 0.2, "layers": [{"wave": "sine", "sustain": 0.1, "decay": 0}]})", "layer 0: \"frequency\" is missing"},
      {R"({"length": 0.2, "layers": [{"wave": "sine", "frequency": 440, "sustain": 0, "decay": 0}]})",
       "layer 0: its envelope has no length"},
      {R"({"length": 0.2, "layers": [{"wave": "sine", "frequency": 440, "sustain": 0.1, "decay": 0, "duty": 1}]})",
       "layer 0: \"duty\" is not a number from 0.05 to 0.95"},
      {R"({"length": 0.2, "layers": [{"wave": "sine", "frequency": 440, "sustain": 0.1, "decay": 0, "arpeggio": [0, 7]}]})",
       "layer 0: an \"arpeggio\" needs its \"arpeggioStep\""},
      {R"({"length": 0.2, "layers": [{"wave": "sine", "frequency": 440, "sustain": 0.1, "decay": 0, "volume": "loud"}]})",
       "layer 0: \"volume\" is not a number from 0 to 1"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> found;
    EXPECT_FALSE(SynthVoiceJson::Read(nlohmann::json::parse(c.json), false, found)) << c.json;
    ASSERT_FALSE(found.empty()) << c.json;
    // Searching backwards from position 0 can only match at the start, so this tests a prefix and
    // the message may go on after it.
    EXPECT_EQ(found[0].rfind(c.fault, 0), 0u) << found[0];
  }
}
}  // namespace
