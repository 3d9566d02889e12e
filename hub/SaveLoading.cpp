#include "hub/SaveLoading.h"

#include <string>

#include "core/SavableManager.h"
#include "core/TreeConverter.h"
#include "hub/ManagerSpawner.h"
#include "hub/TalentOrganiser.h"
#include "hub/WebService.h"
#include "platform/Log.h"
#include "platform/WebRequest.h"

namespace SaveLoading {
namespace {

// The web service's copy of the save string, for a device with neither save file nor
// preference copy. A failed request leaves `onlineSaveString` empty.
Task FetchOnlineSaveString(std::string& onlineSaveString) {
  Log::Info("Loader: Trying to fetch saveString Online");
  WebForm form;
  form.AddField("deviceid", WebService::DeviceId());
  WebRequest request = WebRequest::PostForm(WebService::GameCommand("read_SaveString"), form);
  co_await request;
  if (request.isError()) {
    Log::Warn("Error downloading: ", request.error());
    onlineSaveString.clear();
    co_return;
  }
  Log::Info("SAVE CHECK: line acquired: ", WebService::EscapeForLog(request.text()));
  onlineSaveString = request.text();
}

}  // namespace

Task LoadDataRoutine() {
  SavableManager::FormatterCheck();
  // The save file (with its backup and preference fallbacks), else the preference copy,
  // else a backup left without its file; then the preference switches.
  if (!SavableManager::LoadDeviceSave()) {
    std::string online;
    co_await FetchOnlineSaveString(online);
    SavableManager::LoadOnlineSaveOrNew(online);
  }
  co_await NextFrame();
}

bool ApplyTalentStrings([[maybe_unused]] const char* loader) {
  if (!SavableManager::StringTalentTree().empty()) {
    Log::Info("Update all Button Parameters");
    TalentOrganiser::UpdateAllButtonParameters();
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
