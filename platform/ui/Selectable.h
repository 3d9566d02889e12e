// Base of the controls the player presses or drags (buttons, toggles, sliders, input fields):
// the interactable flag and the press that a tap on the control makes.
#pragma once
#include "platform/Component.h"

class RectTransform;

class Selectable : public Component {
public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // Interactable, enabled, on an active object and shown (no disabled canvas above).
  bool IsInteractable() const;

  // What a tap on the control does, as a player would make it: nothing (and false) unless it
  // is interactable; otherwise the control becomes the selected one, then it acts.
  virtual bool Press();

  RectTransform* rectTransform() const;
  void Awake() override;

protected:
  // The control's own action, after it became selected.
  virtual void OnPressed() {}

private:
  bool interactable_ = true;
};
