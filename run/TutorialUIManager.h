// The run's tutorial panels and hints. For now a stand-in: it records the panels and hints
// asked for and the enemies handed to it; its panels never stop time. The tutorial completes
// this class.
#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class Transform;

class TutorialUIManager : public Component {
  GAME_COMPONENT(TutorialUIManager)
public:
  static inline Ref<TutorialUIManager> instance;

  // What was asked for, in order ("CallPanel(5)", "ReplaceAnimOnEnemy(0)", ...).
  std::vector<std::string> calls;

  void Awake() override;
  void CallPanel(int panel);
  void ReplaceAnimOnEnemy(int hint);
  void CallEnemyTransform(Transform* enemy);
  void CallEnemyTransformPattern(Transform* first, Transform* last);

private:
  void Note(const std::string& call);
};
