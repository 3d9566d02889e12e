// The game's visible texts by line code, in English or French as the device's language
// says, and the words refused in player names. One instance outlives every scene.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class TextManager : public Component {
  GAME_COMPONENT(TextManager)
public:
  static inline Ref<TextManager> instance;
  // 1 when the device's system language is French, else 0; set when the instance is made.
  static inline int32_t systemLanguage = 0;

  // The text of code i of codeArray is element i of engArray and of frArray. In the tables
  // "µ" marks a line break; the instance turns it into "\n" when it is made.
  std::vector<std::string> codeArray;
  std::vector<std::string> engArray;
  std::vector<std::string> frArray;
  // Words refused in player names (case-sensitive substrings).
  std::vector<std::string> bannedArray;

  // The text of the code in the current language's table; the code itself when the code
  // list does not hold it, the table is too short, or there is no text manager.
  static std::string GetText(const std::string& lineCode);
  // The look-up in a given table.
  std::string ReturnText(const std::vector<std::string>& textArray, const std::string& lineCode) const;

  // The first instance claims `instance`, reads the language, prepares the tables and is
  // kept across scene loads; a later one removes only itself (its object stays).
  void Awake() override;

  // The text with every "µ" replaced by a line break.
  static std::string WithLineBreaks(const std::string& text);

private:
  void PrepareTables();
};
