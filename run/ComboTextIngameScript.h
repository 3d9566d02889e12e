// The floating text over a dropped heart globe: which of its four sprites it shows. The run
// display lays it out and animates it.
#pragma once
#include "platform/Component.h"

class ComboTextIngameScript : public Component {
  GAME_COMPONENT(ComboTextIngameScript)
public:
  static constexpr int kSprites = 4;
  int spriteIndex = 0;
  // Shows sprite `index` (0 to 3), also on the object's sprite renderer when it has one.
  void ChangeSprite(int index);
};
