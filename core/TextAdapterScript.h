// Puts the text of a line code into the label on the same object once, when the object
// starts: for the static labels of the interface.
#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Text.h"

class TextAdapterScript : public Component {
  GAME_COMPONENT(TextAdapterScript)
public:
  std::string lineCode;
  // The label found on the same object when the object is made.
  Ref<Text> selfText;

  void Awake() override;
  // The label's text becomes TextManager::GetText(lineCode).
  void Start() override;
};
