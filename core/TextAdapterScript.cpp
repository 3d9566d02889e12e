/*
 * Looks up the label in Awake and writes its text in Start, which does nothing without a label.
 */
#include "core/TextAdapterScript.h"

#include "core/TextManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

void TextAdapterScript::Awake() {
  selfText = GetComponent<Text>();
  if (!selfText) Log::Warn("No Text Component attached to ", name());
}

void TextAdapterScript::Start() {
  if (Text* label = selfText.get()) label->SetText(TextManager::GetText(lineCode));
}
