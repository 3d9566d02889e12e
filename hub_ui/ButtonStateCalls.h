// The menu buttons' selection calls for code that also reads the catalogue: the catalogue's
// entry kinds and the menu buttons' kinds are both named ButtonType, so one file cannot see
// both; this one carries the calls across.
#pragma once
#include <vector>

#include "platform/Ref.h"

class GameObject;
class Image;

namespace ButtonStateCalls {

// ButtonStateScript::ResetSelected: 0 category, 1 talent, 2 menu, 3 turret, -1 those four.
void ResetSelected(int specialCase);
// Selects the menu button on `object`, when it has one.
void SetSelected(GameObject* object);
// Gives `object` a menu button's selection look, of kind 2 (Talent) or 4 (Weapon) and so on,
// recolouring `images`.
void AddButtonState(GameObject* object, int kind, const std::vector<Ref<Image>>& images);

}  // namespace ButtonStateCalls
