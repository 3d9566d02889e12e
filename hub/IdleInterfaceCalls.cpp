/*
 * Passes the hub's requests on to the current UIManager, looked up afresh at each call. The panel
 * calls first build a text of themselves with their arguments, so that the diagnostic can name
 * what was not done. Nothing is queued: a request made without an interface is lost.
 */
#include "hub/IdleInterfaceCalls.h"

#include "core/GameVersion.h"
#include "hub_ui/HubPanelCalls.h"
#include "hub_ui/StarMap_MenuScript.h"
#include "hub_ui/UIManager.h"
#include "platform/Log.h"

namespace IdleInterfaceCalls {

void PresentNotification(bool on) {
  if (UIManager* ui = HubPanelCalls::Interface(std::string("AdaptPresentNotification(") + (on ? "true" : "false") + ")"))
    ui->AdaptPresentNotification(on);
}

void WelcomeBack(int amountPaid) {
  if (UIManager* ui = HubPanelCalls::Interface("OpenWelcomeBack(" + std::to_string(amountPaid) + ")"))
    ui->OpenWelcomeBack(amountPaid);
}

void DailyMissionAvailable(bool available) {
  const std::string call = std::string("SetDailyMissionAvaible(") + (available ? "true" : "false") + ")";
  UIManager* ui = HubPanelCalls::Interface(call);
  if (!ui) return;
  // The star map can be missing even when the interface exists, so it has its own warning.
  if (StarMap_MenuScript* map = ui->starMapScript.get()) map->SetDailyMissionAvaible(available);
  else Log::Warn("UI: the hub interface has no star map, ", call, " is not done");
}

void LeaderBoard(const std::string& reply) {
  UIManager::UpdateLeaderBoardDisplay(reply);
}

void CallHelp(int entry) {
  if (UIManager* ui = HubPanelCalls::Interface("CallHelp(" + std::to_string(entry) + ")")) ui->CallHelp(entry);
}

std::string BuildVersion() {
  // Callers compare this text with the server's version, so it needs a value even without an
  // interface.
  if (UIManager* ui = UIManager::instance.get()) return ui->ReadVersion();
  return std::to_string(kGameBuildVersion);
}
}  // namespace IdleInterfaceCalls
