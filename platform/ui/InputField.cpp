#include "platform/ui/InputField.h"

#include "platform/GameObject.h"
#include "platform/Utf.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace {
bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
}  // namespace

std::string InputField::Limit(const std::string& text) const {
  if (characterLimit_ <= 0) return text;
  std::u16string units = Utf::Utf8ToUtf16(text);
  if (units.size() <= static_cast<size_t>(characterLimit_)) return text;
  units.resize(static_cast<size_t>(characterLimit_));
  if (IsHighSurrogate(units.back())) units.pop_back();  // never keep half a character
  return Utf::Utf16ToUtf8(units);
}

void InputField::Store(const std::string& text, bool notify) {
  const std::string limited = Limit(text);
  if (limited == text_) return;
  text_ = limited;
  if (Text* label = textComponent_.get()) label->SetText(text_);
  if (notify) onValueChanged.Invoke(*this);
}

void InputField::SetText(const std::string& text) { Store(text, true); }
void InputField::SetTextWithoutNotify(const std::string& text) { Store(text, false); }

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit > 0 ? limit : 0;
  Store(text_, true);
}

bool InputField::Type(const std::string& typed) {
  if (!IsInteractable()) return false;
  EventSystem::SetSelectedGameObject(gameObject());
  const std::u16string units = Utf::Utf8ToUtf16(typed);
  for (size_t i = 0; i < units.size(); ++i) {
    const size_t length = (IsHighSurrogate(units[i]) && i + 1 < units.size()) ? 2 : 1;
    const std::u16string character = units.substr(i, length);
    i += length - 1;
    if (characterLimit_ > 0 &&
        Utf::Utf16Length(text_) + character.size() > static_cast<size_t>(characterLimit_))
      break;
    Store(text_ + Utf::Utf16ToUtf8(character), true);
  }
  return true;
}

void InputField::SetTextComponent(Text* label) {
  textComponent_ = label;
  if (label) label->SetText(text_);
}
