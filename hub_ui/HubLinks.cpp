/*
 * Passes each question or request of the interface to the class that owns the answer, keeping no
 * state of its own.
 */
#include "hub_ui/HubLinks.h"

#include <algorithm>
#include <climits>
#include <cstdint>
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

// The timer's length is added to the last mission's time and the current time taken off: 86400 +
// 1000 - 4600 leaves 82800. A countdown already over comes out negative.
int DailyCountdown() {
  // Any two stored times give a countdown within the int range.
  const int64_t left = int64_t{IdleGameManager::dailyTimer} + SavableManager::LastMissionTimer() -
                       SavableManager::TimerToServer();
  return static_cast<int>(std::clamp<int64_t>(left, INT_MIN, INT_MAX));
}

void RefreshDailyTimer(int seconds) {
  if (IdleGameManager* hub = IdleGameManager::instance.get()) hub->RefreshDailyTimer(seconds);
  else Log::Warn("HubLinks: no hub controller to refresh the daily timer");
}

// Unlike the timer refresh, this does nothing, without a warning, when there is no hub controller.
void PayIdlePool() {
  if (IdleGameManager* hub = IdleGameManager::instance.get()) hub->ObtainHiddenResources();
}

void ClearDescriptions() { DescriptionStorer::DescClear(); }

void StartSaveUpload(const char* saveString) {
  UploadHandlerScript::RequestSaveUpload(WebService::DeviceId(), SavableManager::PlayerName(), saveString);
}

}  // namespace HubLinks
