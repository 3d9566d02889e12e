// The armory's catalogue operations. For now it holds the count the talent statistics'
// collection bonus reads and the writing of a new player's talent and colour strings from
// the catalogue's data; the catalogue completes this class.
#pragma once
#include <string>

class TalentOrganiser {
public:
  TalentOrganiser() = delete;

  // The number of catalogue entries whose code contains "SHSK" and whose level is above 0.
  static int NumberOfShipUnlocked();

  // Writes both save strings from the catalogue's codes and levels, in catalogue order.
  static void CreateStringFromButtonParameters();
  // A level as its string text: two digits, a leading 0 for one digit, the first two
  // characters of a longer number.
  static std::string LevelText(int level);
};
