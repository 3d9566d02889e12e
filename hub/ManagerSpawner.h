// Makes a manager from its template when none is alive, as both loaders do for the
// services that outlive scenes and for the hub's own managers.
#pragma once
#include "platform/GameObject.h"
#include "platform/Ref.h"

class ManagerSpawner {
public:
  // Instantiates `managerTemplate` unless `alreadyAlive`; a missing template is a diagnostic
  // naming `who`. Returns the new object, or null when nothing was made.
  static GameObject* MakeIfMissing(bool alreadyAlive, const Ref<GameObject>& managerTemplate, const char* who);
};
