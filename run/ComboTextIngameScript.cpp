#include "run/ComboTextIngameScript.h"

#include <algorithm>
#include <string>

#include "platform/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void ComboTextIngameScript::ChangeSprite(int index) {
  spriteIndex = std::clamp(index, 0, kSprites - 1);
  if (SpriteRenderer* sprite = GetComponent<SpriteRenderer>()) sprite->SetSprite("ComboText_" + std::to_string(spriteIndex));
}
