// The save's mirror in the preference store: the device identifier followed by the save
// string under "local", and the player's name and the sound and music switches.
#pragma once
#include <string>

class SavePreferences {
public:
  SavePreferences() = delete;

  static constexpr const char kLocal[] = "local";
  static constexpr const char kLocalName[] = "localName";
  static constexpr const char kSoundState[] = "soundState";
  static constexpr const char kMusicState[] = "musicState";

  // Writes the name (when not empty), both switches and, when `saveString` is not empty,
  // the preference copy, then saves the store. Needs a current record.
  static void SavePlayerPref(const std::string& saveString);
  // The preference copy of the save string when it was written on this device (it starts
  // with this device's non-empty identifier); the empty text otherwise.
  static std::string GetPlayerPrefString();
  // Applies the stored name (when the record has none) and both switches to the record.
  static void LoadPlayerPref();
};
