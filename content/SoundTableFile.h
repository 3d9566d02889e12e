// Reads the sound table (data/sounds.json): every sound name the game plays with its kind,
// volume, pitch, random pitch, loop and relaunch flags, the length of its clip and what is
// heard: its written voice, or the music's track file.
#pragma once
#include <string>
#include <vector>

#include "core/GameSound.h"

class SoundTableFile {
public:
  SoundTableFile() = delete;

  // "sounds.json" in the game's data folder (GameData).
  static std::string DefaultPath();
  // The sounds of the file in its order; none (with a diagnostic) when it is missing or
  // unusable.
  static std::vector<GameSound> Load(const std::string& path);
  // The same from JSON text; `source` names it in diagnostics. An entry without a name or
  // with an unknown kind is skipped; a missing field takes its default (kind "music",
  // volume 1, pitch 1, random pitch 0, no loop, no relaunch, clip length 1 s). A sound
  // without one "voice" or "track", or with one that cannot be heard as written, is kept
  // silent with a diagnostic naming it.
  static std::vector<GameSound> Read(const std::string& json, const std::string& source);
};
