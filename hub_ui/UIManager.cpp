#include "hub_ui/UIManager.h"

#include "platform/Singleton.h"

void UIManager::Awake() { ClaimSingleton(instance, this); }

// The weapon selection arrives with the armory.
void UIManager::WeaponSelectionInterfaceDisplay() {}

// The skin menu arrives with the ship customisation.
void UIManager::OnClickSkinMenu(int) {}
