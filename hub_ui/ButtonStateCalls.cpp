#include "hub_ui/ButtonStateCalls.h"

#include "hub_ui/ButtonStateScript.h"
#include "platform/GameObject.h"

namespace ButtonStateCalls {

void ResetSelected(int specialCase) { ButtonStateScript::ResetSelected(specialCase); }

void SetSelected(GameObject* object) {
  if (ButtonStateScript* button = object ? object->GetComponent<ButtonStateScript>() : nullptr)
    ButtonStateScript::SetSelected(button);
}

}  // namespace ButtonStateCalls
