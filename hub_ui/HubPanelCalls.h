// The hub controller's operations the level-up board, the leaderboard, the name entry and
// the rating request use, in one place: each goes to the hub's interface controller, so its
// rules (companion panels, popups that leave the rest open) hold for these boards too.
#pragma once
#include <string>

class UIManager;

namespace HubPanelCalls {

// The hub's interface controller; without one (outside the hub) a diagnostic says what
// `call` could not do, and the result is null.
UIManager* Interface(const std::string& call);

// Opens the panel registered under `name` as the hub opens every panel.
void OpenCanvas(const std::string& name);
// Closes that one panel (a board's own close or toggle).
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
