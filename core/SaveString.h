// The save string: the record as key=value entries joined by "|" (arrays joined by ";"),
// its per-type writers and readers, and its scrambling with the save key.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/PlayerSettings.h"

class SaveString {
public:
  SaveString() = delete;

  // The plain save string of a record: 53 entries in a fixed order.
  static std::string Write(const PlayerSettings& record);
  // A new record from a plain save string. Each "|" piece sets the field whose key is the
  // piece's text before its first "=" (the whole piece when it has none); unknown pieces
  // are logged and skipped, and fields without a piece keep their defaults. Values go into
  // the fields directly, so the accessors' caps do not apply. `knownPieces`, when given,
  // receives the number of pieces that set a field.
  static PlayerSettings Read(const std::string& plain, int* knownPieces = nullptr);

  // Scrambling of a whole save string with the save key. `clean`, when given, says whether
  // the scrambled text was exactly as the scrambler writes it (see SaveScrambler::Decode).
  static std::string Scramble(const std::string& plain);
  static std::string Unscramble(const std::string& scrambled, bool* clean = nullptr);
  // `text` as the save string can carry it: a character the scrambler could refuse at some
  // position of the string becomes "?" (with the save key: everything above 8 bits and some
  // of Latin-1, such as "É"; "é" is carried). Text the save carries keeps its exact bytes.
  static std::string CarriedText(const std::string& text);

  // Writers of one entry. Numbers are written culture-free ("." before three decimals for
  // floats); an empty array writes the key alone, a missing text nothing after "=".
  static std::string ConvertIntoStringInt(const std::string& key, int value);
  static std::string ConvertIntoStringFloat(const std::string& key, float value);
  static std::string ConvertIntoStringString(const std::string& key, const std::optional<std::string>& value);
  static std::string ConvertIntoStringBool(const std::string& key, bool value);
  static std::string ConvertIntoStringIntTab(const std::string& key, const std::vector<int>& value);
  static std::string ConvertIntoStringBoolTab(const std::string& key, const std::vector<bool>& value);
  static std::string ConvertIntoStringStringTab(const std::string& key, const std::vector<std::string>& value);

  // Readers of one piece: the value is what follows the first "=". Failures log and yield
  // the neutral value. Numbers accept "," or "." as the decimal point.
  static int GetIntFromString(const std::string& piece);
  static float GetFloatFromString(const std::string& piece);
  static std::string GetStringFromString(const std::string& piece);
  static bool GetBoolFromString(const std::string& piece);
  // Array readers: a piece without "=" gives `fieldDefault`; an array read shorter than
  // `fieldDefault` is completed from it, a longer one is kept whole.
  static std::vector<int> GetIntTabFromString(const std::string& piece, const std::vector<int>& fieldDefault);
  static std::vector<bool> GetBoolTabFromString(const std::string& piece, const std::vector<bool>& fieldDefault);
  static std::vector<std::string> GetStringTabFromString(const std::string& piece,
                                                         const std::vector<std::string>& fieldDefault);
};
