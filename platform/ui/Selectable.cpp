/*
 * Gates a control's press on its being usable, and makes sure the control has a rectangle.
 */
#include "platform/ui/Selectable.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && Canvas::IsVisible(*gameObject());
}

bool Selectable::Press() {
  if (!IsInteractable()) return false;
  // Selection comes first, so OnPressed already runs with this control selected.
  EventSystem::SetSelectedGameObject(gameObject());
  OnPressed();
  return true;
}

RectTransform* Selectable::rectTransform() const { return GetComponent<RectTransform>(); }

void Selectable::Awake() {
  if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}
