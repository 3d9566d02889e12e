// A field the player types into: its text, an optional limit on its length (in UTF-16 code
// units, as names are counted), a caret where typing goes, and the change and submit events
// (each carries the field itself).
#pragma once
#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class Text;

class InputField : public Selectable {
  GAME_COMPONENT(InputField)
public:
  // Shown at the caret in the label while the field is the selected control.
  static constexpr const char* kCaret = "|";

  const std::string& text() const { return text_; }
  // Cut to the limit; runs the change calls when the text changes. The caret goes to the end.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  // 0 for no limit; a negative limit is taken as 0. A shorter limit cuts the text at once.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);

  // The caret, in UTF-16 units from the start; never inside a surrogate pair.
  int caretPosition() const { return caret_; }
  // Clamped to the text, and moved before a pair it would split.
  void SetCaretPosition(int position);

  // Typing: each character is inserted at the caret in turn, as long as the limit allows,
  // each one running the change calls. Nothing (false) unless the field is interactable;
  // the field becomes the selected control.
  bool Type(const std::string& typed);
  // The editing keys. Backspace removes the character before the caret (both halves of a
  // surrogate pair); Left and Right move over one character; Home and End. False unless
  // interactable.
  enum class Key { Backspace, Left, Right, Home, End };
  bool Edit(Key key);
  // Enter: the submit calls, only while the field is interactable.
  bool Submit();

  // The label that shows the text, when set: it follows every change (with the caret while
  // the field is selected).
  void SetTextComponent(Text* label);
  Text* textComponent() const;

  void Update() override;

  UiEvent<InputField&> onValueChanged;
  UiEvent<InputField&> onSubmit;

private:
  std::string Limit(const std::string& text) const;
  void Store(const std::string& text, bool notify, int caret);
  void ShowLabel();

  std::string text_;
  int characterLimit_ = 0;
  int caret_ = 0;
  bool caretShown_ = false;
  Ref<Text> textComponent_;
};
