// A field the player types into: its text, an optional limit on its length (in UTF-16 code
// units, as names are counted) and a change event that carries the field itself.
#pragma once
#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class Text;

class InputField : public Selectable {
  GAME_COMPONENT(InputField)
public:
  const std::string& text() const { return text_; }
  // Cut to the limit; runs the change calls when the text changes.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  // 0 for no limit; a negative limit is taken as 0. A shorter limit cuts the text at once.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);

  // Simulates typing: each character is added in turn, as long as the limit allows, each one
  // running the change calls. Nothing (false) unless the field is interactable; the field
  // becomes the selected control.
  bool Type(const std::string& typed);

  // The label that shows the text, when set: it follows every change.
  void SetTextComponent(Text* label);
  Text* textComponent() const { return textComponent_.get(); }

  UiEvent<InputField&> onValueChanged;

private:
  std::string Limit(const std::string& text) const;
  void Store(const std::string& text, bool notify);

  std::string text_;
  int characterLimit_ = 0;
  Ref<Text> textComponent_;
};
