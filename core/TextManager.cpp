/*
 * Resolves line codes through parallel tables: a code's position in codeArray is the position of
 * its text in both languages. Awake has to run first, as it sets the instance, picks the language
 * and converts the break marks; until then GetText hands back the code.
 */
#include "core/TextManager.h"

#include <algorithm>

#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace {
// "µ" (U+00B5) in UTF-8.
constexpr char kLineBreakMark[] = "\xC2\xB5";
}  // namespace

std::string TextManager::GetText(const std::string& lineCode) {
  TextManager* manager = instance.get();
  if (!manager) {
    Log::Warn("TextManager: no text manager, the code '", lineCode, "' is shown as it is");
    return lineCode;
  }
  return manager->ReturnText(systemLanguage == 1 ? manager->frArray : manager->engArray, lineCode);
}

std::string TextManager::ReturnText(const std::vector<std::string>& textArray, const std::string& lineCode) const {
  // For a code listed twice the first position counts.
  const auto found = std::find(codeArray.begin(), codeArray.end(), lineCode);
  if (found == codeArray.end()) return lineCode;
  const size_t position = static_cast<size_t>(found - codeArray.begin());
  if (position >= textArray.size()) return lineCode;
  return textArray[position];
}

void TextManager::Awake() {
  if (instance && instance.get() != this) {
    Destroy(this);
    return;
  }
  instance = this;
  systemLanguage = Device::Language() == Device::SystemLanguage::French ? 1 : 0;
  PrepareTables();
  DontDestroyOnLoad(gameObject());
}

std::string TextManager::WithLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  const std::string mark = kLineBreakMark;
  size_t from = 0;
  // The mark takes two bytes: in "AµB" it is found at 1, a line break is written and copying
  // resumes at 3 with "B".
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, from)) {
    out.append(text, from, at - from);
    out.push_back('\n');
    from = at + mark.size();
  }
  out.append(text, from, std::string::npos);
  return out;
}

void TextManager::PrepareTables() {
  for (auto* table : {&engArray, &frArray})
    for (std::string& text : *table) text = WithLineBreaks(text);
  // A mismatch is only reported, because ReturnText checks each position against the table it is
  // given.
  if (engArray.size() != codeArray.size() || frArray.size() != codeArray.size())
    Log::Warn("TextManager: ", codeArray.size(), " codes but ", engArray.size(), " English and ", frArray.size(),
              " French texts; codes without a text are shown as they are");
}
