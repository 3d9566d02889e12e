// Reads the text table (data/texts.json) into a text manager: the line codes with their
// English and French texts, and the words refused in player names.
#pragma once
#include <string>

class TextManager;

class TextTableFile {
public:
  TextTableFile() = delete;

  // "texts.json" in the game's data folder (GameData).
  static std::string DefaultPath();
  // Reads the file into `into`; a missing or unusable file leaves the tables empty with a
  // diagnostic, so every code is shown as itself. Returns whether the file was read.
  static bool Load(const std::string& path, TextManager& into);
  // The same from JSON text; `source` names it in diagnostics. A text missing in one
  // language is that code itself there; an entry without a code, a repeated code and an
  // empty refused word are skipped; each with a diagnostic.
  static bool Read(const std::string& json, const std::string& source, TextManager& into);
};
