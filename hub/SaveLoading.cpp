#include "hub/SaveLoading.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/PlayerSettings.h"
#include "core/SavableManager.h"
#include "core/SaveStorage.h"
#include "core/TreeConverter.h"
#include "hub/ManagerSpawner.h"
#include "hub/TalentOrganiser.h"
#include "platform/Log.h"

namespace SaveLoading {
namespace {

// The save file is gone and so is the preference copy, but the backup is still there: it is
// one save old, which beats starting again from nothing.
bool LoadBackUpFile() {
  if (!SavableManager::GetPersistentFile(SaveStorage::kBackupFileName)) return false;
  PlayerSettings record = SavableManager::LoadBackUp(SaveStorage::kBackupFileName);
  // An unreadable backup reads as a new record; the web service may still hold the save.
  if (record == PlayerSettings()) return false;
  Log::Info("Loader: the save file is missing, its backup was loaded");
  SavableManager::PlayerData = std::make_unique<PlayerSettings>(std::move(record));
  return true;
}

// The web service's copy of the save string, for a device with neither save file nor
// preference copy. The web client lands with its own class; until then there is no copy.
Task FetchOnlineSaveString([[maybe_unused]] std::string& onlineSaveString) {
  Log::Info("Loader: the online save copy is skipped, the web client is not built yet");
  co_return;
}

}  // namespace

Task LoadDataRoutine() {
  SavableManager::FormatterCheck();
  if (std::optional<std::string> file = SavableManager::GetPersistentFile(SaveStorage::kSaveFileName)) {
    Log::Info("Loader: loading the save file ", *file);
    // Falls back to the backup, then to the preference copy, then to a new record.
    SavableManager::LoadData(*file, SaveStorage::kSaveFileName);
    SavableManager::LoadPlayerPref();
    co_await NextFrame();
    co_return;
  }

  // No save file: the preference copy holds the same save string as the file did.
  std::string saveString = SavableManager::GetPlayerPrefString();
  if (saveString.empty() && LoadBackUpFile()) {
    SavableManager::LoadPlayerPref();
    co_await NextFrame();
    co_return;
  }
  if (saveString.empty()) {
    std::string online;
    co_await FetchOnlineSaveString(online);
    if (online.size() > 5) saveString = online;
  }
  if (!saveString.empty())
    SavableManager::ReadAssignData(saveString);
  else
    SavableManager::LoadData(std::string(), SaveStorage::kSaveFileName);
  SavableManager::LoadPlayerPref();
  co_await NextFrame();
}

bool ApplyTalentStrings(const char* loader) {
  if (!SavableManager::StringTalentTree().empty()) {
    Log::Info("Update all Button Parameters");
    ManagerSpawner::NotBuiltYet(loader, 3, "catalogue levels", "TalentOrganiser.UpdateAllButtonParameters");
    return true;
  }
  Log::Info("No SaveString found, writing a new one");
  TalentOrganiser::CreateStringFromButtonParameters();
  return false;
}

void LoadTalentStatistics(const Ref<GameObject>& treeConverterTemplate) {
  ManagerSpawner::MakeIfMissing(static_cast<bool>(TreeConverter::instance), treeConverterTemplate, "talent statistics");
  if (!TreeConverter::instance) return;
  TreeConverter::instance->LoadTree();
  TreeConverter::instance->UpdateCollectionBonus();
}

}  // namespace SaveLoading
