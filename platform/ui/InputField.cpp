/*
 * Edits a UTF-8 text by UTF-16 positions: typing and Backspace convert the text to units, change
 * them at the caret and hand the result to Store. Store applies the limit, settles the caret,
 * rewrites the label and runs the change calls only when the text differs. The caret mark goes
 * into the label alone, and Update adds or removes it when the selection has changed.
 */
#include "platform/ui/InputField.h"

#include "platform/GameObject.h"
#include "platform/Utf.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace {
bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// A caret inside a pair moves before it.
int ClampCaret(const std::u16string& units, int position) {
  if (position < 0) return 0;
  if (position > static_cast<int>(units.size())) return static_cast<int>(units.size());
  // For one plain letter followed by a pair, position 2 falls between the halves and becomes 1.
  if (position > 0 && position < static_cast<int>(units.size()) && IsLowSurrogate(units[position]) &&
      IsHighSurrogate(units[position - 1]))
    return position - 1;
  return position;
}
}  // namespace

std::string InputField::Limit(const std::string& text) const {
  if (characterLimit_ <= 0) return text;
  std::u16string units = Utf::Utf8ToUtf16(text);
  if (units.size() <= static_cast<size_t>(characterLimit_)) return text;
  units.resize(static_cast<size_t>(characterLimit_));
  if (IsHighSurrogate(units.back())) units.pop_back();  // never keep half a character
  return Utf::Utf16ToUtf8(units);
}

void InputField::Store(const std::string& text, bool notify, int caret) {
  const std::string limited = Limit(text);
  // Set before the comparison, so that storing the same text still moves the caret.
  caret_ = ClampCaret(Utf::Utf8ToUtf16(limited), caret);
  if (limited == text_) {
    ShowLabel();
    return;
  }
  text_ = limited;
  ShowLabel();
  // Runs last, so the listeners find the new text, caret and label in place.
  if (notify) onValueChanged.Invoke(*this);
}

void InputField::ShowLabel() {
  Text* label = textComponent_.get();
  if (!label) return;
  if (!caretShown_) {
    label->SetText(text_);
    return;
  }
  std::u16string units = Utf::Utf8ToUtf16(text_);
  units.insert(static_cast<size_t>(caret_), Utf::Utf8ToUtf16(kCaret));
  label->SetText(Utf::Utf16ToUtf8(units));
}

void InputField::SetText(const std::string& text) { Store(text, true, static_cast<int>(Utf::Utf16Length(text))); }
void InputField::SetTextWithoutNotify(const std::string& text) {
  Store(text, false, static_cast<int>(Utf::Utf16Length(text)));
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit > 0 ? limit : 0;
  // Storing the text again does the cutting: "hello" with the caret at 5 and a limit of 3 becomes
  // "hel" with the caret at 3.
  Store(text_, true, caret_);
}

void InputField::SetCaretPosition(int position) {
  caret_ = ClampCaret(Utf::Utf8ToUtf16(text_), position);
  ShowLabel();
}

bool InputField::Type(const std::string& typed) {
  if (!IsInteractable()) return false;
  EventSystem::SetSelectedGameObject(gameObject());
  const std::u16string units = Utf::Utf8ToUtf16(typed);
  for (size_t i = 0; i < units.size(); ++i) {
    const size_t length = (IsHighSurrogate(units[i]) && i + 1 < units.size()) ? 2 : 1;
    const std::u16string character = units.substr(i, length);
    i += length - 1;
    // Read afresh for each character, as the change calls of the previous one may have altered the
    // text.
    std::u16string now = Utf::Utf8ToUtf16(text_);
    // Stops here because Store cuts from the end: with "abc" and a limit of 3, typing x at the
    // start would otherwise push out the c. A pair also stops when only one unit is left.
    if (characterLimit_ > 0 && now.size() + character.size() > static_cast<size_t>(characterLimit_)) break;
    now.insert(static_cast<size_t>(caret_), character);
    Store(Utf::Utf16ToUtf8(now), true, caret_ + static_cast<int>(character.size()));
  }
  return true;
}

bool InputField::Edit(Key key) {
  if (!IsInteractable()) return false;
  EventSystem::SetSelectedGameObject(gameObject());
  std::u16string units = Utf::Utf8ToUtf16(text_);
  // The length of the character before the caret, and of the one after it.
  const int before = caret_ >= 2 && IsLowSurrogate(units[caret_ - 1]) && IsHighSurrogate(units[caret_ - 2]) ? 2 : 1;
  const int after = caret_ + 1 < static_cast<int>(units.size()) && IsHighSurrogate(units[caret_]) &&
                            IsLowSurrogate(units[caret_ + 1])
                        ? 2
                        : 1;
  switch (key) {
    case Key::Backspace:
      // Nothing to remove, yet the key counts as handled; going on would erase from position -1.
      if (caret_ == 0) return true;
      units.erase(static_cast<size_t>(caret_ - before), static_cast<size_t>(before));
      Store(Utf::Utf16ToUtf8(units), true, caret_ - before);
      return true;
    case Key::Left: SetCaretPosition(caret_ - before); return true;
    // At the end of the text this asks for one past it, and the clamp brings it back, as it does
    // for Left at 0.
    case Key::Right: SetCaretPosition(caret_ + after); return true;
    case Key::Home: SetCaretPosition(0); return true;
    case Key::End: SetCaretPosition(static_cast<int>(units.size())); return true;
  }
  return true;
}

bool InputField::Submit() {
  if (!IsInteractable()) return false;
  onSubmit.Invoke(*this);
  return true;
}

void InputField::Update() {
  const bool selected = EventSystem::currentSelectedGameObject() == gameObject();
  // The label is rewritten only when the selection flips, not on each update.
  if (selected == caretShown_) return;
  caretShown_ = selected;
  ShowLabel();
}

Text* InputField::textComponent() const { return textComponent_.get(); }

void InputField::SetTextComponent(Text* label) {
  textComponent_ = label;
  ShowLabel();
}
