#include "run/ArcadeUIManager.h"

#include "platform/Singleton.h"

void ArcadeUIManager::Awake() { ClaimSingleton(instance, this); }
