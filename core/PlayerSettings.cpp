/*
 * Gives a new record's arrays their starting contents from shared lists, each built on first use
 * and returned by const reference, so the constructor copies them and no record can alter a
 * default.
 */
#include "core/PlayerSettings.h"

PlayerSettings::PlayerSettings()
    : bestScore(DefaultIntArray10()),
      zoneProgress(DefaultIntArray10()),
      zoneDistanceProgress(DefaultIntArray10()),
      validatedObj(DefaultValidatedObj()),
      typeOfWeapon(DefaultTypeOfWeapon()),
      newDisplay(DefaultNewDisplay()),
      challKilledEnemies(DefaultChallengeTiers()),
      challKilledElites(DefaultChallengeTiers()),
      challKilledBoss(DefaultChallengeTiers()),
      challClickedHeart(DefaultChallengeTiers()),
      challUsedSpecialAttack(DefaultChallengeTiers()),
      challUsedEMP(DefaultChallengeTiers()),
      challOpenedChest(DefaultChallengeTiers()),
      challDistance(DefaultChallengeTiers()) {}

const std::vector<int>& PlayerSettings::DefaultIntArray10() {
  static const std::vector<int> values(10, 0);
  return values;
}

const std::vector<bool>& PlayerSettings::DefaultValidatedObj() {
  static const std::vector<bool> values(30, false);
  return values;
}

const std::vector<bool>& PlayerSettings::DefaultNewDisplay() {
  static const std::vector<bool> values(16, false);
  return values;
}

const std::vector<bool>& PlayerSettings::DefaultChallengeTiers() {
  static const std::vector<bool> values(3, false);
  return values;
}

const std::vector<std::string>& PlayerSettings::DefaultTypeOfWeapon() {
  // The length matters as much as the names: SavableManager fits weapon lists to it, and its write
  // by index accepts 0 to 5, so a change in the number of slots has to reach that bound too.
  static const std::vector<std::string> values{"Bolter", "Bolter", "None", "None", "None", "None"};
  return values;
}
