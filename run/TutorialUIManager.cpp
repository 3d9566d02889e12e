#include "run/TutorialUIManager.h"

#include <string>

#include "core/NotBuiltYet.h"
#include "platform/Singleton.h"

namespace {
constexpr const char* kWhat = "TutorialUIManager (tutorial)";
}

void TutorialUIManager::Awake() { ClaimSingleton(instance, this); }

void TutorialUIManager::InitTutorialArcade() { NotBuiltYet::Call("InitTutorialArcade", kWhat); }
void TutorialUIManager::CheckQuantity(Transform*) { NotBuiltYet::Call("CheckQuantity", kWhat); }
void TutorialUIManager::CallPanel(int panel) { NotBuiltYet::Call("CallPanel(" + std::to_string(panel) + ")", kWhat); }
void TutorialUIManager::ReplaceAnimOnEnemy(int hint) {
  NotBuiltYet::Call("ReplaceAnimOnEnemy(" + std::to_string(hint) + ")", kWhat);
}
void TutorialUIManager::CallEnemyTransform(Transform*) { NotBuiltYet::Call("CallEnemyTransform", kWhat); }
void TutorialUIManager::CallEnemyTransformPattern(Transform*, Transform*) {
  NotBuiltYet::Call("CallEnemyTransformPattern", kWhat);
}
void TutorialUIManager::CheckIfTutorialIdle() { NotBuiltYet::Call("CheckIfTutorialIdle()", kWhat); }
