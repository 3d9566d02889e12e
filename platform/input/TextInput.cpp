/*
 * Looks up the selected control's field anew on each call and forwards text or keys to it, so a
 * changed selection takes effect at once.
 */
#include "platform/input/TextInput.h"

#include "platform/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"

// Also null when the selected object has no InputField.
InputField* TextInput::Focused() {
  GameObject* selected = EventSystem::currentSelectedGameObject();
  return selected ? selected->GetComponent<InputField>() : nullptr;
}

bool TextInput::Type(const std::string& utf8) {
  InputField* field = Focused();
  return field && field->Type(utf8);
}

// Enter submits; the other keys edit. The field's own result is passed back.
bool TextInput::Press(Key key) {
  InputField* field = Focused();
  if (!field) return false;
  switch (key) {
    case Key::Backspace: return field->Edit(InputField::Key::Backspace);
    case Key::Left: return field->Edit(InputField::Key::Left);
    case Key::Right: return field->Edit(InputField::Key::Right);
    case Key::Home: return field->Edit(InputField::Key::Home);
    case Key::End: return field->Edit(InputField::Key::End);
    case Key::Enter: return field->Submit();
  }
  return false;
}
