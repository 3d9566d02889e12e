#include "run/WorldGenManager.h"

#include <sstream>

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

void WorldGenManager::CallLightFlash(float intensity, float seconds) {
  std::ostringstream call;
  call << "CallLightFlash(" << intensity << "," << seconds << ")";
  NotBuiltYet::Call(call.str(), "WorldGenManager.CallLightFlash (environment)");
}
