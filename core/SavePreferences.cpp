/*
 * Carries the save and a few settings between the current record and the preference store.
 * SavePlayerPref and LoadPlayerPref need SavableManager::PlayerData to be set first and only warn
 * without it. The save string is stored behind the device identifier, which GetPlayerPrefString
 * checks and strips again.
 */
#include "core/SavePreferences.h"

#include "core/SavableManager.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

void SavePreferences::SavePlayerPref(const std::string& saveString) {
  PlayerSettings* record = SavableManager::PlayerData.get();
  if (!record) {
    Log::Warn("SavableManager, no playerData, can't save PlayerPref");
    return;
  }
  if (!record->playerName.empty()) Preferences::SetString(kLocalName, record->playerName);
  Preferences::SetInt(kSoundState, record->soundState ? 1 : 0);
  Preferences::SetInt(kMusicState, record->musicState ? 1 : 0);
  if (!saveString.empty()) Preferences::SetString(kLocal, Device::UniqueIdentifier() + saveString);
  Preferences::Save();
}

std::string SavePreferences::GetPlayerPrefString() {
  if (!Preferences::HasKey(kLocal)) return std::string();
  const std::string stored = Preferences::GetString(kLocal);
  const std::string identifier = Device::UniqueIdentifier();
  // With identifier "abc", a stored "abcxyz" yields "xyz", while "abdxyz" or a text shorter than
  // the identifier is refused. An empty identifier would match every text, so it is refused too.
  if (identifier.empty() || stored.compare(0, identifier.size(), identifier) != 0) {
    Log::Warn("SavableManager: Can't get playerPerf save, because of wrong Unique Identifier");
    return std::string();
  }
  return stored.substr(identifier.size());
}

void SavePreferences::LoadPlayerPref() {
  PlayerSettings* record = SavableManager::PlayerData.get();
  if (!record) {
    Log::Warn("SavableManager, no playerData, can't run PlayerPref");
    return;
  }
  // A name already in the record wins over the stored one, whereas a stored switch below replaces
  // the record's value.
  if (Preferences::HasKey(kLocalName) && record->playerName.empty())
    record->playerName = Preferences::GetString(kLocalName);
  if (Preferences::HasKey(kSoundState)) record->soundState = Preferences::GetInt(kSoundState) != 0;
  if (Preferences::HasKey(kMusicState)) record->musicState = Preferences::GetInt(kMusicState) != 0;
}

void SavePreferences::MarkFileOlderThanCopy(bool older) {
  if (older)
    Preferences::SetInt(kFileOlder, 1);
  else
    Preferences::DeleteKey(kFileOlder);
}

bool SavePreferences::FileIsOlderThanCopy() { return Preferences::GetInt(kFileOlder, 0) != 0; }
