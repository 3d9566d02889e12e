/*
 * Forwards selection calls to ButtonStateScript, with plain ints and GameObjects standing in for
 * its own types.
 */
#include "hub_ui/ButtonStateCalls.h"

#include "hub_ui/ButtonStateScript.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"

namespace ButtonStateCalls {

void ResetSelected(int specialCase) { ButtonStateScript::ResetSelected(specialCase); }

void SetSelected(GameObject* object) {
  if (ButtonStateScript* button = object ? object->GetComponent<ButtonStateScript>() : nullptr)
    ButtonStateScript::SetSelected(button);
}

// The object must exist, as it is used unchecked here, whereas SetSelected ignores null; the kind
// must be a valid ButtonType value.
void AddButtonState(GameObject* object, int kind, const std::vector<Ref<Image>>& images) {
  auto* state = object->AddComponent<ButtonStateScript>();
  state->buttonType = static_cast<ButtonType>(kind);
  state->imageToColor = images;
}

}  // namespace ButtonStateCalls
