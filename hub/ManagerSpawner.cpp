/*
 * Clones a manager's template on demand; the check for a living manager comes first, so that case
 * needs no template.
 */
#include "hub/ManagerSpawner.h"

#include "platform/Log.h"

GameObject* ManagerSpawner::MakeIfMissing(bool alreadyAlive, const Ref<GameObject>& managerTemplate, const char* who) {
  if (alreadyAlive) return nullptr;
  if (!managerTemplate) {
    Log::Error("no template to make the ", who, " from");
    return nullptr;
  }
  return Instantiate(managerTemplate.get());
}
