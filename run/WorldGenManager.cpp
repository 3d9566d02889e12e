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

int WorldGenManager::GetCurrentPlayingZone() const {
  NotBuiltYet::Call("GetCurrentPlayingZone", "WorldGenManager.GetCurrentPlayingZone (level generator)");
  return -1;
}

void WorldGenManager::RememberCurrentBiome() {
  NotBuiltYet::Call("RememberCurrentBiome", "WorldGenManager.RememberCurrentBiome (level generator)");
}
