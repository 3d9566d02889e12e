// The floating text over a dropped heart globe: which of its sprites it shows. Its animation
// floats it up and, at its end, hands it back to the pool.
#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class SpriteRenderer;

class ComboTextIngameScript : public Component {
  GAME_COMPONENT(ComboTextIngameScript)
public:
  // The sprites it can show, by the number the heart globe gives (template).
  std::vector<std::string> comboTextList;
  Ref<SpriteRenderer> spriteRenderer;
  int spriteIndex = 0;
  // Shows `comboTextList[index]` (an index outside the list shows its nearest end).
  void ChangeSprite(int index);
  // Bound to the last event of its animation: back to the pool.
  void DisableSelf();
};
