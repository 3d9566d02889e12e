#include "hub_ui/HubLinks.h"

#include <string>

#include "core/NotBuiltYet.h"
#include "core/SavableManager.h"
#include "hub/DescriptionStorer.h"
#include "hub/IdleGameManager.h"
#include "hub/PlayerLevelTable.h"

namespace HubLinks {

int PlayerLevel() { return PlayerLevelTable::CurrentLevel(); }

int DailyCountdown() {
  NotBuiltYet::Call("IdleGameManager.dailyTimer", "IdleGameManager.dailyTimer");
  constexpr int kDailyTimer = 86400;
  return kDailyTimer + SavableManager::LastMissionTimer() - SavableManager::TimerToServer();
}

void RefreshDailyTimer(int seconds) {
  NotBuiltYet::Call("IdleGameManager.RefreshDailyTimer(" + std::to_string(seconds) + ")",
                    "IdleGameManager.RefreshDailyTimer");
}

void PayIdlePool() {
  if (IdleGameManager* hub = IdleGameManager::instance.get()) hub->ObtainHiddenResources();
}

void ClearDescriptions() { DescriptionStorer::DescClear(); }

void StartSaveUpload(const char* saveString) {
  (void)saveString;
  NotBuiltYet::Call("UploadHandlerScript.RequestSaveUpload()", "UploadHandlerScript.RequestSaveUpload");
}

}  // namespace HubLinks
