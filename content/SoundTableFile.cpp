/*
 * Turns the JSON sound table into GameSound records. Load reads the whole file into a string and
 * hands it to Read, which parses it and builds one record per usable entry, in list order. The
 * field helpers never stop the load: a bad value is logged and replaced by its fallback. An entry
 * is dropped only for a missing name or an unknown kind; trouble with its voice or track still
 * leaves a named, silent clip, so looking the sound up by name keeps working.
 */
#include "content/SoundTableFile.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/GameData.h"
#include "platform/Log.h"
#include "platform/audio/SynthVoiceJson.h"
#include "platform/JsonDocuments.h"

namespace {
constexpr float kDefaultClipLength = 1.0f;
constexpr const char kFileName[] = "sounds.json";
// The game does not start without its sounds.
const GameData::Required kSoundTable(kFileName);

// A missing key takes the fallback without a word; only a value of the wrong type is logged.
// Integers count as numbers, so 1 is accepted for 1.0.
float FloatField(const nlohmann::json& entry, const char* key, float fallback, const std::string& where) {
  const auto it = entry.find(key);
  if (it == entry.end()) return fallback;
  if (!it->is_number()) {
    Log::Warn(where, ": \"", key, "\" is not a number; ", fallback, " is used");
    return fallback;
  }
  return it->get<float>();
}

// A music track: a MIDI file inside the data folder ("music/<name>.mid"). Empty with a
// diagnostic when it is not one.
std::string TrackPath(const nlohmann::json& track, const std::string& where) {
  // Anything but a string becomes an empty name, which the test below refuses.
  const std::string name = track.is_string() ? track.get<std::string>() : "";
  const std::filesystem::path relative(name);
  bool inside = !name.empty() && relative.is_relative() && relative.extension() == ".mid";
  // The path is compared part by part, so "music/../x.mid" is refused while a name that merely
  // contains dots, such as "a..b.mid", passes.
  for (const auto& part : relative) inside = inside && part != "..";
  if (!inside) {
    Log::Warn(where, ": \"track\" ", track.dump(), " is no .mid file inside the data folder; the sound is silent");
    return {};
  }
  const std::string path = GameData::Path(name);
  std::ifstream in(path, std::ios::binary);
  char head[4] = {};
  // A file shorter than four bytes fails the read. The length is given to std::string because head
  // has no terminating zero.
  if (!in.read(head, 4) || std::string(head, 4) != "MThd") {
    Log::Warn(where, ": the track '", name, "' is missing or no MIDI file; the sound is silent");
    return {};
  }
  return path;
}

bool BoolField(const nlohmann::json& entry, const char* key, const std::string& where) {
  const auto it = entry.find(key);
  if (it == entry.end()) return false;
  if (!it->is_boolean()) {
    Log::Warn(where, ": \"", key, "\" is not true or false; false is used");
    return false;
  }
  return it->get<bool>();
}
}  // namespace

std::string SoundTableFile::DefaultPath() { return GameData::Path(kFileName); }

std::vector<GameSound> SoundTableFile::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("sound table '", path, "' not found; no sound is registered");
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Read(text.str(), path);
}

std::vector<GameSound> SoundTableFile::Read(const std::string& json, const std::string& source) {
  std::vector<GameSound> sounds;
  // root, list and each entry refer into this document, so it has to stay in scope until the loop
  // is done.
  const JsonDocuments::Document document = JsonDocuments::Parse(json);
  const nlohmann::json& root = *document;
  const auto list = root.is_object() ? root.find("sounds") : root.end();
  if (root.is_discarded() || !root.is_object() || list == root.end() || !list->is_array()) {
    Log::Error(source, ": no \"sounds\" list; no sound is registered");
    return sounds;
  }
  for (const nlohmann::json& entry : *list) {
    const auto name = entry.is_object() ? entry.find("name") : entry.end();
    // The order of these tests matters: name may be dereferenced only once the entry is known to
    // be an object that has the key.
    if (!entry.is_object() || name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
      Log::Warn(source, ": a sound entry without a name is skipped");
      continue;
    }
    GameSound sound;
    sound.name = name->get<std::string>();
    const std::string where = source + " '" + sound.name + "'";
    // Without the key the sound keeps the kind GameSound starts with.
    if (const auto type = entry.find("typeOfSound"); type != entry.end()) {
      const auto parsed = type->is_string() ? ParseSoundType(type->get<std::string>()) : std::nullopt;
      if (!parsed) {
        Log::Warn(where, ": unknown \"typeOfSound\" ", type->dump(), "; the sound is skipped");
        continue;
      }
      sound.typeOfSound = *parsed;
    }
    sound.soundVolume = FloatField(entry, "soundVolume", 1.0f, where);
    sound.basePitch = FloatField(entry, "basePitch", 1.0f, where);
    sound.pitchRandom = FloatField(entry, "pitchRandom", 0.0f, where);
    sound.shouldLoop = BoolField(entry, "shouldLoop", where);
    sound.shouldRelaunch = BoolField(entry, "shouldRelaunch", where);
    const float length = FloatField(entry, "clipLength", kDefaultClipLength, where);
    const auto voice = entry.find("voice");
    const auto track = entry.find("track");
    // Both sides say "absent", so they are equal when the entry has neither key and also when it
    // has both; either way the choice is unclear and the clip is silent.
    if ((voice == entry.end()) == (track == entry.end())) {
      Log::Warn(where, ": it needs either a \"voice\" or a \"track\"; the sound is silent");
      sound.soundToPlay = AudioClip::Create(sound.name, length);
    } else if (track != entry.end()) {
      sound.soundToPlay = AudioClip::WithTrack(sound.name, length, TrackPath(*track, where));
    } else {
      std::vector<std::string> faults;
      std::optional<SynthVoice> written = SynthVoiceJson::Read(*voice, sound.shouldLoop, faults);
      for (const std::string& fault : faults) Log::Warn(where, ": its voice: ", fault);
      // A one-shot's voice is cut where its clip ends.
      if (written && !sound.shouldLoop && written->length > length + 0.001f) {
        Log::Warn(where, ": its voice's \"length\" ", written->length, " s is longer than its \"clipLength\" ", length,
                  " s");
        written.reset();
      }
      sound.soundToPlay = written ? AudioClip::WithVoice(sound.name, length, std::move(*written))
                                  : AudioClip::Create(sound.name, length);
    }
    sounds.push_back(std::move(sound));
  }
  return sounds;
}
