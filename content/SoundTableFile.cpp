#include "content/SoundTableFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/GameData.h"
#include "platform/Log.h"

namespace {
constexpr float kDefaultClipLength = 1.0f;
constexpr const char kFileName[] = "sounds.json";
// The game does not start without its sounds.
const GameData::Required kSoundTable(kFileName);

float FloatField(const nlohmann::json& entry, const char* key, float fallback, const std::string& where) {
  const auto it = entry.find(key);
  if (it == entry.end()) return fallback;
  if (!it->is_number()) {
    Log::Warn(where, ": \"", key, "\" is not a number; ", fallback, " is used");
    return fallback;
  }
  return it->get<float>();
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
  const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  const auto list = root.is_object() ? root.find("sounds") : root.end();
  if (root.is_discarded() || !root.is_object() || list == root.end() || !list->is_array()) {
    Log::Error(source, ": no \"sounds\" list; no sound is registered");
    return sounds;
  }
  for (const nlohmann::json& entry : *list) {
    const auto name = entry.is_object() ? entry.find("name") : entry.end();
    if (!entry.is_object() || name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
      Log::Warn(source, ": a sound entry without a name is skipped");
      continue;
    }
    GameSound sound;
    sound.name = name->get<std::string>();
    const std::string where = source + " '" + sound.name + "'";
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
    sound.soundToPlay = AudioClip::Create(sound.name, FloatField(entry, "clipLength", kDefaultClipLength, where));
    sounds.push_back(std::move(sound));
  }
  return sounds;
}
