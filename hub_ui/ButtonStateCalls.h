// The menu buttons' selection calls for code that also reads the catalogue: the catalogue's
// entry kinds and the menu buttons' kinds are both named ButtonType, so one file cannot see
// both; this one carries the calls across.
#pragma once

class GameObject;

namespace ButtonStateCalls {

// ButtonStateScript::ResetSelected: 0 category, 1 talent, 2 menu, 3 turret, -1 those four.
void ResetSelected(int specialCase);
// Selects the menu button on `object`, when it has one.
void SetSelected(GameObject* object);

}  // namespace ButtonStateCalls
