#include "hub/IdleInterfaceCalls.h"

#include "core/GameVersion.h"
#include "core/NotBuiltYet.h"
#include "hub_ui/StarMap_MenuScript.h"
#include "hub_ui/UIManager.h"

namespace IdleInterfaceCalls {
namespace {
void Missing(const std::string& call) { NotBuiltYet::Call(call, "UIManager (the hub interface)"); }
}  // namespace

void PresentNotification(bool on) {
  if (UIManager* ui = UIManager::instance.get()) ui->AdaptPresentNotification(on);
  else Missing(std::string("AdaptPresentNotification(") + (on ? "true" : "false") + ")");
}

void WelcomeBack(int amountPaid) {
  if (UIManager* ui = UIManager::instance.get()) ui->OpenWelcomeBack(amountPaid);
  else Missing("OpenWelcomeBack(" + std::to_string(amountPaid) + ")");
}

void DailyMissionAvailable(bool available) {
  UIManager* ui = UIManager::instance.get();
  if (StarMap_MenuScript* map = ui ? ui->starMapScript.get() : nullptr) map->SetDailyMissionAvaible(available);
  else Missing(std::string("SetDailyMissionAvaible(") + (available ? "true" : "false") + ")");
}

void LeaderBoard(const std::string& reply) {
  UIManager::UpdateLeaderBoardDisplay(reply);
}

void CallHelp(int entry) {
  if (UIManager* ui = UIManager::instance.get()) ui->CallHelp(entry);
  else Missing("CallHelp(" + std::to_string(entry) + ")");
}

std::string BuildVersion() {
  if (UIManager* ui = UIManager::instance.get()) return ui->ReadVersion();
  return std::to_string(kGameBuildVersion);
}
}  // namespace IdleInterfaceCalls
