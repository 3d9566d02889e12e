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
  // Set (1) while the last save reached only the preference copy, so any save file on the
  // device is older than it; removed by the next save that a file took.
  static constexpr const char kFileOlder[] = "localFileOlder";

  // Writes the name (when not empty), both switches and, when `saveString` is not empty,
  // the preference copy, then saves the store. Needs a current record.
  static void SavePlayerPref(const std::string& saveString);
  // The preference copy of the save string when it was written on this device (it starts
  // with this device's non-empty identifier); the empty text otherwise.
  static std::string GetPlayerPrefString();
  // Applies the stored name (when the record has none) and both switches to the record.
  static void LoadPlayerPref();

  // The marker that the save file is older than the preference copy. Marking does not save
  // the store; SavePlayerPref, which follows every save, does.
  static void MarkFileOlderThanCopy(bool older);
  static bool FileIsOlderThanCopy();
};
