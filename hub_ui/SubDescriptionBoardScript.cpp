/*
 * Shows and hides one sub-panel by switching its object on and off, rewinding its animator before
 * it appears.
 */
#include "hub_ui/SubDescriptionBoardScript.h"

#include "platform/GameObject.h"
#include "platform/animation/Animator.h"

namespace {
void RestartAnimation(GameObject* object) {
  if (Animator* animator = object->GetComponent<Animator>()) {
    animator->SetEnabled(true);
    animator->Rebind();
  }
}
}  // namespace

void SubDescriptionBoardScript::ShowAnimated() {
  GameObject* object = gameObject();
  // A panel already on screen returns here, so refreshing its content does not replay the
  // animation.
  if (object->activeSelf()) return;
  RestartAnimation(object);
  object->SetActive(true);
}

void SubDescriptionBoardScript::Hide() { gameObject()->SetActive(false); }

bool SubDescriptionBoardScript::Shown() const { return gameObject()->activeSelf(); }
