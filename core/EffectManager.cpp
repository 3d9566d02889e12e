/*
 * Starts child animations by setting parameters on their animators; a null argument or a child
 * without an animator is passed over.
 */
#include "core/EffectManager.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"

void EffectManager::OpenAnimationSolo(Transform* child) {
  if (!child) return;
  if (Animator* animator = child->GetComponent<Animator>()) animator->SetBool(kOpenParameter, true);
}

void EffectManager::CloseAnimationSolo(Transform* child) {
  if (!child) return;
  Animator* animator = child->GetComponent<Animator>();
  // A child that is inactive or has its animator disabled gets no trigger.
  if (animator && animator->isActiveAndEnabled()) animator->SetTrigger(kCloseParameter);
}

void EffectManager::OpenAnimationAllChild(GameObject* object) {
  if (!object) return;
  for (GameObject* child : object->Children()) OpenAnimationSolo(&child->transform());
}

// Sets the trigger directly instead of calling CloseAnimationSolo, whose active-and-enabled test
// would leave some children out.
void EffectManager::CloseAnimationAllChild(GameObject* object) {
  if (!object) return;
  for (GameObject* child : object->Children())
    if (Animator* animator = child->GetComponent<Animator>()) animator->SetTrigger(kCloseParameter);
}
