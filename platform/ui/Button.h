// A push button: pressing it (when interactable) makes it the selected control, then runs its
// click calls, those bound in the scene first, in order, then the code listeners.
#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class Button : public Selectable {
  GAME_COMPONENT(Button)
public:
  UiEvent<> onClick;

protected:
  void OnPressed() override { onClick.Invoke(); }
};
