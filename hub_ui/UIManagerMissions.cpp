// The star map's mission choice and the launch of a run.
#include "hub_ui/UIManager.h"
#include "platform/Operations.h"

void UIManager::OpenZoneSelection() {
  ResetCameraPosition(true);
  OpenCanvas("SceneSelect");
}

GAME_OPERATION(UIManager, OpenZoneSelection);
