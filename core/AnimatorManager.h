// Formation layout helper: places the members of the "Hunter" and "Hammer" formations
// from per-animation step tables, relative to the main camera.
#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

class AnimatorController;

class AnimatorManager : public Component {
  GAME_COMPONENT(AnimatorManager)
public:
  static inline Ref<AnimatorManager> instance;

  // Rows of (step x, step y, seconds to wait), by animation number.
  std::vector<Vector3> HunterVectorList;
  std::vector<Vector3> HammerVectorList;
  // Animations below these numbers place their members mirrored in pairs.
  int RangeHunterMirrored = 0;
  int RangeHammerMirrored = 0;
  std::shared_ptr<const AnimatorController> IdleAnimator;

  // Claims `instance`; a later one destroys its own object.
  void Start() override;

  // Where member `enemyNumber` of a formation stands. typeOfMovement: 0 "Hunter", 1 "Hammer".
  Vector2 AssignVector(int animationNumber, int typeOfMovement, int enemyNumber, bool& shouldBeMirrored,
                       float& secondsToWait) const;
};
