/*
 * Turns a JSON object into a SynthVoice, gathering faults as it goes instead of stopping at the
 * first bad number. Read takes the voice's own fields, then gives each layer to ReadLayer through
 * a Fields that puts the layer's place before its messages. A refused field takes its fallback so
 * that reading can continue, and the voice is returned only if no fault was added.
 */
#include "platform/audio/SynthVoiceJson.h"

#include <sstream>

namespace {
// Both limits are also written out in the fault texts below, so change them together.
constexpr size_t kMaxLayers = 8;
constexpr size_t kMaxArpeggio = 16;

// Keeps references to the JSON object and the fault list, so both must outlive it.
class Fields {
public:
  Fields(const nlohmann::json& object, std::string where, std::vector<std::string>& faults)
      : object_(object), where_(std::move(where)), faults_(faults) {}

  // A number within [least, most]; a missing one gives `fallback` unless required.
  float Number(const char* key, float least, float most, float fallback, bool required = false) {
    const auto it = object_.find(key);
    if (it == object_.end()) {
      if (required) Fault(std::string("\"") + key + "\" is missing");
      // The fallback is not checked against the bounds, so a caller can pass one outside them to
      // mean "not given".
      return fallback;
    }
    // The type is tested first because get throws on a value that is not a number, such as text.
    if (!it->is_number() || it->get<double>() < least || it->get<double>() > most) {
      std::ostringstream text;
      text << "\"" << key << "\" is not a number from " << least << " to " << most;
      Fault(text.str());
      return fallback;
    }
    return it->get<float>();
  }
  void Fault(const std::string& what) { faults_.push_back(where_ + what); }
  const nlohmann::json& object() const { return object_; }

private:
  const nlohmann::json& object_;
  std::string where_;
  std::vector<std::string>& faults_;
};

SynthLayer ReadLayer(Fields& f, float length, bool loop) {
  SynthLayer l;
  const auto wave = f.object().find("wave");
  // A missing wave, or one that is not text, ends in the same fault as an unknown name.
  const std::string name = wave != f.object().end() && wave->is_string() ? wave->get<std::string>() : "";
  if (name == "square") l.wave = SynthWave::Square;
  else if (name == "saw") l.wave = SynthWave::Saw;
  else if (name == "sine") l.wave = SynthWave::Sine;
  else if (name == "noise") l.wave = SynthWave::Noise;
  else f.Fault("\"wave\" is not \"square\", \"saw\", \"sine\" or \"noise\"");
  l.delay = f.Number("delay", 0, 30, 0);
  l.volume = f.Number("volume", 0, 1, 1);
  l.attack = f.Number("attack", 0, 30, 0);
  l.sustain = f.Number("sustain", 0, 60, 0, true);
  l.punch = f.Number("punch", 0, 1, 0);
  l.decay = f.Number("decay", 0, 30, 0, true);
  l.frequency = f.Number("frequency", 20, 20000, 440, true);
  l.slide = f.Number("slide", -20, 20, 0);
  l.vibratoDepth = f.Number("vibratoDepth", 0, 12, 0);
  l.vibratoRate = f.Number("vibratoRate", 0, 60, 0);
  l.arpeggioStep = f.Number("arpeggioStep", 0.005f, 10, 0);
  if (const auto arp = f.object().find("arpeggio"); arp != f.object().end()) {
    bool ok = arp->is_array() && !arp->empty() && arp->size() <= kMaxArpeggio;
    // Stops at the first bad step; steps are copied only once the whole list has passed.
    for (size_t i = 0; ok && i < arp->size(); ++i) ok = (*arp)[i].is_number() && std::abs((*arp)[i].get<double>()) <= 36;
    if (!ok)
      f.Fault("\"arpeggio\" is not a list of 1 to 16 steps, each from -36 to 36 semitones");
    else
      for (const auto& s : *arp) l.arpeggio.push_back(s.get<float>());
    // A step time of 0 means it was missing or refused, since 0 is below its lower bound. A
    // refused one therefore adds this fault after its own.
    if (ok && l.arpeggioStep <= 0) f.Fault("an \"arpeggio\" needs its \"arpeggioStep\"");
  }
  l.duty = f.Number("duty", 0.05f, 0.95f, 0.5f);
  l.dutySweep = f.Number("dutySweep", -10, 10, 0);
  // The filter is off only when the key is left out: a written 0 is below 20 and is refused.
  l.lowPass = f.Number("lowPass", 20, 20000, 0);
  l.lowPassSweep = f.Number("lowPassSweep", -20, 20, 0);
  l.highPass = f.Number("highPass", 20, 20000, 0);
  // A float holds whole numbers of this size exactly; a fraction is cut off, so 7.9 gives 7.
  l.seed = static_cast<uint32_t>(f.Number("seed", 0, 65535, 1));
  if (l.attack + l.sustain + l.decay <= 0) f.Fault("its envelope has no length (attack, sustain and decay are 0)");
  // A loop sounds on through its end; anything else must have faded before it.
  if (!loop && l.end() > length + 0.001f) {
    // The 0.001 s of slack absorbs float rounding. With a length of 0.5, a layer of attack 0.1,
    // sustain 0.2 and decay 0.3 ends at 0.6 and is refused.
    std::ostringstream text;
    text << "it ends at " << l.end() << " s, after the voice's \"length\" " << length << " s";
    f.Fault(text.str());
  }
  // VoiceSynth fades the 0.05 s past the end into the start, so the two values must agree: a loop
  // of 1 s needs layers that last 1.05 s.
  if (loop && (l.delay > 0 || l.attack > 0 || l.end() < length + 0.05f))
    f.Fault("a looping voice's layers sound at once and on past its end (by 0.05 s), with no \"delay\" or \"attack\"");
  return l;
}
}  // namespace

std::optional<SynthVoice> SynthVoiceJson::Read(const nlohmann::json& value, bool loop, std::vector<std::string>& faults) {
  // The caller's list may already hold faults of other voices, so success is judged by its growth,
  // not by its being empty.
  const size_t before = faults.size();
  if (!value.is_object()) {
    faults.push_back("the voice is not an object");
    return std::nullopt;
  }
  Fields f(value, "", faults);
  SynthVoice voice;
  voice.loop = loop;
  // A refused length becomes 0.2, and the layers are then measured against that, so one bad length
  // can bring layer faults with it.
  voice.length = f.Number("length", 0.01f, 30, 0.2f, true);
  voice.gain = f.Number("gain", 0, 1, 1);
  const auto layers = value.find("layers");
  if (layers == value.end() || !layers->is_array() || layers->empty() || layers->size() > kMaxLayers) {
    faults.push_back("\"layers\" is not a list of 1 to 8 layers");
    return std::nullopt;
  }
  for (size_t i = 0; i < layers->size(); ++i) {
    const std::string where = "layer " + std::to_string(i) + ": ";
    if (!(*layers)[i].is_object()) {
      faults.push_back(where + "it is not an object");
      // The voice is already lost, but going on reports the faults of the later layers in the same
      // read.
      continue;
    }
    Fields lf((*layers)[i], where, faults);
    voice.layers.push_back(ReadLayer(lf, voice.length, loop));
  }
  if (faults.size() != before) return std::nullopt;
  return voice;
}
