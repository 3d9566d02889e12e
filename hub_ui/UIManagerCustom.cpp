// The hangar's side of the hub interface: ship and drone models and skins, the collection
// bonus and the drone panel.
#include "core/NotBuiltYet.h"
#include "hub_ui/UIManager.h"

void UIManager::OpenCorvPanel() { NotBuiltYet::Call("OpenCorvPanel()", "UIManager.OpenCorvPanel"); }

// The camera's armory zoom has ended.
void UIManager::OnClickSkinMenu(int) {}
