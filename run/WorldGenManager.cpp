#include "run/WorldGenManager.h"

#include "platform/Singleton.h"

void WorldGenManager::Awake() { ClaimSingleton(instance, this); }

GameObject* WorldGenManager::TMPObjects() {
  if (!tmpObjects) tmpObjects = GameObject::Find("TMPObjects");
  return tmpObjects.get();
}
