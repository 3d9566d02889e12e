// An on/off switch: a press flips it; every change of state runs its change calls with the
// new state.
#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class Toggle : public Selectable {
  GAME_COMPONENT(Toggle)
public:
  bool isOn() const { return isOn_; }
  // Runs the change calls when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

  UiEvent<bool> onValueChanged;

protected:
  void OnPressed() override { SetIsOn(!isOn_); }

private:
  bool isOn_ = true;
};
