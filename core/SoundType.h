// The kind of a registered sound, which decides the source that plays it and the switch
// (music or sound) that must be on; with its names as the sound table writes them.
#pragma once
#include <optional>
#include <string>

enum class SoundType {
  music = 0,
  ambient = 1,
  cameraSound = 2,
  playerSound = 3,
  topPrio = 4,
  lowPrio = 5,
  playerAmbient = 6,
};

// "music", "ambient", "cameraSound", "playerSound", "topPrio", "lowPrio", "playerAmbient";
// "unknown" for a value outside the enumeration.
const char* SoundTypeName(SoundType type);
// The kind named exactly (case-sensitive) by one of the names above; none otherwise.
std::optional<SoundType> ParseSoundType(const std::string& name);
