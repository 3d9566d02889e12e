#include "run/TutorialUIManager.h"

#include "core/NotBuiltYet.h"
#include "platform/Singleton.h"

void TutorialUIManager::Awake() { ClaimSingleton(instance, this); }

void TutorialUIManager::InitTutorialArcade() {
  NotBuiltYet::Call("InitTutorialArcade", "TutorialUIManager.InitTutorialArcade (tutorial)");
}

void TutorialUIManager::CheckQuantity(Transform*) {
  NotBuiltYet::Call("CheckQuantity", "TutorialUIManager.CheckQuantity (tutorial)");
}
