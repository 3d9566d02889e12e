// The player's save record: every persistent value of the player, with its default.
// Plain data; the facade SavableManager holds the current record and guards access to it.
#pragma once
#include <optional>
#include <string>
#include <vector>

class PlayerSettings {
public:
  PlayerSettings();

  float gameVersion = 1.0f;
  int timerToServer = 0;
  int timerToChest = 0;
  int lastMissionTimer = 0;
  int amountCurrencyA = 140;
  int amountCurrencyB = 0;
  float amountCurrencyC = 100.0f;
  std::vector<int> bestScore;
  int spaceshipModelNumber = 0;
  int corvetteAttackModelNumber = 0;
  int corvetteRepairModelNumber = 0;
  int numberCorvetteAttack = 0;
  int numberCorvetteRepair = 0;
  // Absent (no text at all) until the hub writes the first talent and skin strings.
  std::optional<std::string> stringTalentTree;
  std::optional<std::string> stringWeaponColors;
  int bonusLifeAmount = 0;
  bool bonusClover = false;
  int savedZoneNumber = 0;
  int savedBiomeNumber = 0;
  std::vector<int> zoneProgress;
  std::string missionProgress;
  std::string bestScoreAndDistance;
  std::vector<int> zoneDistanceProgress;
  std::vector<bool> validatedObj;
  std::vector<std::string> typeOfWeapon;
  int selectedLanguage = 0;
  std::string playerName;
  int tutorialState = 0;
  std::vector<bool> newDisplay;
  bool stopPub = false;
  bool infiniteClover = false;
  bool infiniteGraviton = false;
  bool welcomeGift = false;
  bool musicState = true;
  bool soundState = true;
  bool hasRatedApp = false;
  int dailyDone = 0;
  int currentDailyDiff = 1;
  std::string currentDailyBiome;
  std::string currentDailyPattern;
  int killedEnemies = 0;
  int killedElites = 0;
  int killedBoss = 0;
  int clickedHeart = 0;
  int usedSpecialAttack = 0;
  int usedEMP = 0;
  int openedChest = 0;
  int distance = 0;
  std::vector<bool> challKilledEnemies;
  std::vector<bool> challKilledElites;
  std::vector<bool> challKilledBoss;
  std::vector<bool> challClickedHeart;
  std::vector<bool> challUsedSpecialAttack;
  std::vector<bool> challUsedEMP;
  std::vector<bool> challOpenedChest;
  std::vector<bool> challDistance;

  // Defaults of the array fields, also used to pad arrays read back shorter.
  static const std::vector<int>& DefaultIntArray10();
  static const std::vector<bool>& DefaultValidatedObj();
  static const std::vector<bool>& DefaultNewDisplay();
  static const std::vector<bool>& DefaultChallengeTiers();
  static const std::vector<std::string>& DefaultTypeOfWeapon();

  bool operator==(const PlayerSettings&) const = default;
};
