// Typed text and editing keys, from the window's keyboard or a scripted player alike: each
// goes to the input field that is the selected control, if any.
#pragma once
#include <string>

class InputField;

class TextInput {
public:
  enum class Key { Backspace, Left, Right, Home, End, Enter };

  // The field that receives typing: the selected control's InputField, or null.
  static InputField* Focused();
  // False when no field takes it (none selected, or the field is not interactable).
  static bool Type(const std::string& utf8);
  static bool Press(Key key);
};
