#include "run/WorldGenManager.h"

#include "core/NotBuiltYet.h"
#include "platform/Singleton.h"

void WorldGenManager::Awake() { ClaimSingleton(instance, this); }

GameObject* WorldGenManager::TMPObjects() {
  if (!tmpObjects) tmpObjects = GameObject::Find("TMPObjects");
  return tmpObjects.get();
}

void WorldGenManager::InitWorldGenManager(bool idle) {
  NotBuiltYet::Call(idle ? "InitWorldGenManager(true)" : "InitWorldGenManager(false)",
                    "WorldGenManager.InitWorldGenManager (level generator)");
}
