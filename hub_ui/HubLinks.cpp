#include "hub_ui/HubLinks.h"

#include <string>

#include "core/SavableManager.h"
#include "hub/DescriptionStorer.h"
#include "hub/IdleGameManager.h"
#include "hub/PlayerLevelTable.h"
#include "hub/UploadHandlerScript.h"
#include "hub/WebService.h"
#include "platform/Log.h"

namespace HubLinks {

int PlayerLevel() { return PlayerLevelTable::CurrentLevel(); }

int DailyCountdown() {
  return IdleGameManager::dailyTimer + SavableManager::LastMissionTimer() - SavableManager::TimerToServer();
}

void RefreshDailyTimer(int seconds) {
  if (IdleGameManager* hub = IdleGameManager::instance.get()) hub->RefreshDailyTimer(seconds);
  else Log::Warn("HubLinks: no hub controller to refresh the daily timer");
}

void PayIdlePool() {
  if (IdleGameManager* hub = IdleGameManager::instance.get()) hub->ObtainHiddenResources();
}

void ClearDescriptions() { DescriptionStorer::DescClear(); }

void StartSaveUpload(const char* saveString) {
  UploadHandlerScript::RequestSaveUpload(WebService::DeviceId(), SavableManager::PlayerName(), saveString);
}

}  // namespace HubLinks
