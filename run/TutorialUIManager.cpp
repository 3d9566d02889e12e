#include "run/TutorialUIManager.h"

#include "platform/Log.h"
#include "platform/Singleton.h"

void TutorialUIManager::Awake() { ClaimSingleton(instance, this); }

void TutorialUIManager::Note(const std::string& call) {
  if (calls.empty()) Log::Info("TutorialUIManager: the tutorial's panels are not built yet (", call, ")");
  calls.push_back(call);
}

void TutorialUIManager::CallPanel(int panel) { Note("CallPanel(" + std::to_string(panel) + ")"); }
void TutorialUIManager::ReplaceAnimOnEnemy(int hint) { Note("ReplaceAnimOnEnemy(" + std::to_string(hint) + ")"); }
void TutorialUIManager::CallEnemyTransform(Transform*) { Note("CallEnemyTransform"); }
void TutorialUIManager::CallEnemyTransformPattern(Transform*, Transform*) { Note("CallEnemyTransformPattern"); }
