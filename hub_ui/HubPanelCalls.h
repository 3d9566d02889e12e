// The few hub controller operations the level-up board, the leaderboard, the name entry and
// the rating request need: opening a named panel, the help entries, the camera reset and
// the badges. The panel is opened through its registered canvas; the parts of the hub
// controller that are not written yet are recorded stand-ins.
#pragma once
#include <string>

namespace HubPanelCalls {

// Shows the panel registered under `name` (its opening animation included).
void OpenCanvas(const std::string& name);
void CloseCanvas(const std::string& name);
// Whether the panel of that name is registered and shown.
bool IsOpen(const std::string& name);
// Help entry n of the help panel, and its close.
void CallHelp(int entry);
void CloseHelp();
void ResetCameraPosition();
// Redraws badge group `group` (-1: every group), shown or cleared.
void DisplayNewIcon(bool show, int group);

}  // namespace HubPanelCalls
