#include "hub_ui/UIManager.h"

#include "core/NotBuiltYet.h"
#include "platform/Log.h"
#include "platform/Singleton.h"

void UIManager::Awake() { ClaimSingleton(instance, this); }

// The weapon selection arrives with the armory.
void UIManager::WeaponSelectionInterfaceDisplay() {}

// The skin menu arrives with the ship customisation.
void UIManager::OnClickSkinMenu(int) {}

void UIManager::UpdateRessources() { Log::Info("UIManager.UpdateRessources: the currency display is not built yet"); }

void UIManager::CallNewGoChall(bool show) {
  Log::Info("UIManager.CallNewGoChall(", show ? "true" : "false", "): the challenge badge is not built yet");
}

void UIManager::UpdateChallengesInterface() {
  Log::Info("UIManager.UpdateChallengesInterface: the challenge board's display is not built yet");
}

// --- Advert payouts: recording stand-ins until the game-over panel and the present exist.
void UIManager::CallCloseAdPanel() { NotBuiltYet::Call("UIManager.CallCloseAdPanel()", "UIManager.CallCloseAdPanel"); }

void UIManager::ClaimButtonState(bool state) {
  NotBuiltYet::Call(std::string("UIManager.ClaimButtonState(") + (state ? "true" : "false") + ")", "UIManager.ClaimButtonState");
}

void UIManager::CallAdNotShown(int adsType) {
  NotBuiltYet::Call("UIManager.CallAdNotShown(" + std::to_string(adsType) + ")", "UIManager.CallAdNotShown");
}
// --- end of the advert payouts.
