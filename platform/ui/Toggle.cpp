/*
 * Stores the new state before notifying, so listeners read it already changed.
 */
#include "platform/ui/Toggle.h"

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.Invoke(isOn_);
}
