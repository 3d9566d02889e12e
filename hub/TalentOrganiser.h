// The catalogue's operations: the talent and colour save strings read into the catalogue and
// written from it, the one road by which an entry goes up a level, the purchase for currency
// A, the talent-level sum behind the player level and the count of ship skins owned.
#pragma once
#include <string>

class ButtonParameter;

class TalentOrganiser {
public:
  TalentOrganiser() = delete;

  // Record widths: a 4-character code and 2 digits in the talent string, a 6-character code
  // and 2 digits in the colour string.
  static constexpr size_t kTalentRecord = 6;
  static constexpr size_t kColorRecord = 8;

  // Reads the talent string, then the colour string, into the catalogue. Without a live
  // entry (outside the hub) there is nothing to read into: skipped with a diagnostic.
  static void UpdateAllButtonParameters();
  // Writes both strings from the catalogue in its order; with no live entry (a direct run),
  // from the catalogue's data with a new player's levels.
  static void CreateStringFromButtonParameters();
  // Writes one entry's level into its string (appended when its code has no record).
  static void SingleUpdateSaveString(ButtonParameter& buttonToUpdate);
  // A level as its 2-character text: a leading 0 for one digit, the first two characters of
  // a longer number; a negative level is written as 0.
  static std::string NormalizeLevelString(int currentTalentLevel);
  // One level up, written into its string, then the entry's special call.
  static void ProvideUpgrade(ButtonParameter& BPtoLevel);
  // Takes priceToSub from currency A when there is enough; otherwise "Not enough A curency".
  static bool BuyProcess(int priceToSub);
  // The sum of the levels of the Talent entries, without "TURR", "ELIT" and the elite
  // entries (special call "EliteListRefresh"). With no live entry, the same sum read from
  // the talent string by the catalogue's data.
  static int TotalTalentLevelsSum();
  // The number of Talent entries that are not elites; prints "SOMME <n>".
  static int TotalTalentAmount();
  // Level 2 gives "EL03", level 3 "EL06", when registered and below its maximum.
  static void EliteRefresh(int levelToCheck);
  // The number of live entries whose code contains "SHSK" and whose level is above 0.
  static int NumberOfShipUnlocked();

  // Reads a record's level: exactly two ASCII digits; false otherwise.
  static bool ParseLevel(const std::string& text, int& level);

private:
  static void UpdateTalentButtonParameter(const std::string& talents);
  static void UpdateColorButtonParameter(const std::string& colors);
};
