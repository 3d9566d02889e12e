// The armory's side of the hub interface: the description board, the talent and tech menus,
// the turret line and the weapon list.
#include "core/NotBuiltYet.h"
#include "hub/DescriptionStorer.h"
#include "hub_ui/UIManager.h"

void UIManager::DisplayDescription(DescriptionStorer* descToShow, int refreshType) {
  NotBuiltYet::Call("DisplayDescription(" + std::string(descToShow ? descToShow->gameObject()->name() : "none") + "," +
                        std::to_string(refreshType) + ")",
                    "UIManager.DisplayDescription");
}

// The camera's weapon zoom has ended.
void UIManager::WeaponSelectionInterfaceDisplay() {}
