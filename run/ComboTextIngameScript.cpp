/*
 * Picks the sprite of a floating text and hands its object back when the animation ends.
 */
#include "run/ComboTextIngameScript.h"

#include <algorithm>

#include "core/StorageManager.h"
#include "platform/GameObject.h"
#include "platform/Operations.h"
#include "platform/render/SpriteRenderer.h"

GAME_OPERATION(ComboTextIngameScript, DisableSelf);

void ComboTextIngameScript::ChangeSprite(int index) {
  if (comboTextList.empty()) return;
  // With 3 sprites, 7 becomes 2 and -1 becomes 0; the empty list must be ruled out first.
  spriteIndex = std::clamp(index, 0, static_cast<int>(comboTextList.size()) - 1);
  if (SpriteRenderer* sprite = spriteRenderer.get()) sprite->SetSprite(comboTextList[static_cast<size_t>(spriteIndex)]);
}

void ComboTextIngameScript::DisableSelf() { StorageManager::NewDestroy(gameObject(), 0); }
