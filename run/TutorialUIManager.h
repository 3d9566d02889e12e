// The run's tutorial panels and hints. For now a stand-in: the panels and hints asked for and
// the enemies handed to it are recorded calls (its panels never stop time); the tutorial
// completes this class.
#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class Transform;

class TutorialUIManager : public Component {
  GAME_COMPONENT(TutorialUIManager)
public:
  static inline Ref<TutorialUIManager> instance;

  void Awake() override;
  // Hides the run's tutorial panels.
  void InitTutorialArcade();
  // A tutorial pattern enemy died.
  void CheckQuantity(Transform* enemy);
  // Panel n of the tutorial, and hint n over the enemy.
  void CallPanel(int panel);
  void ReplaceAnimOnEnemy(int hint);
  // The tutorial enemy the hints follow, and the first and last of a tutorial pattern.
  void CallEnemyTransform(Transform* enemy);
  void CallEnemyTransformPattern(Transform* first, Transform* last);

  // Cleared by the level-3 gift: the gravity weapon's tutorial is shown again.
  bool hasPassedGravitonTuto = true;
  // Starts the hub's tutorial (recorded).
  void CheckIfTutorialIdle();
};
