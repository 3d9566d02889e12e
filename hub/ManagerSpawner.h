// What both loaders share: making a manager from its template when none is alive, and
// saying which step was skipped because its manager is not written yet.
#pragma once
#include "platform/GameObject.h"
#include "platform/Ref.h"

class ManagerSpawner {
public:
  // Instantiates `managerTemplate` unless `alreadyAlive`; a missing template is a diagnostic
  // naming `who`. Returns the new object, or null when nothing was made.
  static GameObject* MakeIfMissing(bool alreadyAlive, const Ref<GameObject>& managerTemplate, const char* who);
};
