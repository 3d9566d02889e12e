// The run's tutorial panels. For now it holds the calls the loader and the tutorial enemies
// make, as recorded calls; the tutorial completes this class.
#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class Transform;

class TutorialUIManager : public Component {
  GAME_COMPONENT(TutorialUIManager)
public:
  static inline Ref<TutorialUIManager> instance;

  void Awake() override;
  // Hides the run's tutorial panels (recorded; not built yet).
  void InitTutorialArcade();
  // A tutorial pattern enemy died (recorded; not built yet).
  void CheckQuantity(Transform* enemy);
};
