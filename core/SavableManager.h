// The static facade over the current save record: one guarded accessor per saved value,
// and the entry points of the save string, the save file and the preference copy.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/PlayerSettings.h"
#include "core/SaveFolders.h"
#include "core/SavePreferences.h"
#include "core/SaveStorage.h"

// The storage operations (SaveData, LoadData, the preference copy, the candidate folders) are
// those of SaveStorage, SavePreferences and SaveFolders, reached through this facade too.
class SavableManager : public SaveStorage, public SavePreferences, public SaveFolders {
public:
  SavableManager() = delete;

  // The current record; empty until the hub's loading loads or makes one.
  static inline std::unique_ptr<PlayerSettings> PlayerData;

  // True when a record is current.
  static bool SavableState() { return PlayerData != nullptr; }

  // --- Accessors. Without a record a read logs its diagnostic and yields 0, 0.0, false,
  // the empty text or no array (nullptr); a write is skipped. Array reads hand out the
  // record's own array, so changing its elements changes the record. Texts that go into
  // the save string are stored with every character it can't carry replaced by "?"
  // (SaveString::CarriedText), with a warning; the player's name is not in it.
  static float GameVersion();
  static void SetGameVersion(float value);
  static int CurrencyA();
  static void SetCurrencyA(int value);
  // Currency A every write has added and taken since the process began (a write with no
  // record counts nothing): the campaign's check of the player's own record of it.
  static long long CurrencyAGiven();
  static long long CurrencyATaken();
  static int CurrencyB();
  static void SetCurrencyB(int value);  // capped at 9999
  static float CurrencyC();
  static void SetCurrencyC(float value);  // capped at 100
  static int TimerToServer();
  static void SetTimerToServer(int value);
  static int TimerToChest();
  static void SetTimerToChest(int value);
  static int LastMissionTimer();
  static void SetLastMissionTimer(int value);
  static int DailyDone();
  static void SetDailyDone(int value);
  static int CurrentDailyDiff();
  static void SetCurrentDailyDiff(int value);  // at least 1
  static std::string CurrentDailyBiome();
  static void SetCurrentDailyBiome(const std::string& value);
  static std::string CurrentDailyPattern();
  static void SetCurrentDailyPattern(const std::string& value);

  static std::vector<int>* BestScore();
  static void SetBestScore(std::vector<int> value);
  static std::vector<int>* ZoneDistanceProgress();
  static void SetZoneDistanceProgress(std::vector<int> value);
  static std::vector<int>* ZoneProgress();
  static void SetZoneProgress(std::vector<int> value);
  static std::vector<bool>* NewsDisplay();
  static void SetNewsDisplay(std::vector<bool> value);
  static std::vector<bool>* ValidatedObj();
  static void SetValidatedObj(std::vector<bool> value);

  static int SpaceshipModelNumber();
  static void SetSpaceshipModelNumber(int value);
  static int CorvetteAttackModelNumber();
  static void SetCorvetteAttackModelNumber(int value);
  static int CorvetteRepairModelNumber();
  static void SetCorvetteRepairModelNumber(int value);
  static int NumberCorvetteAttack();
  static void SetNumberCorvetteAttack(int value);
  static int NumberCorvetteRepair();
  static void SetNumberCorvetteRepair(int value);

  // A record without a talent or skin string reads as the empty text.
  static std::string StringTalentTree();
  static void SetStringTalentTree(const std::string& value);
  static std::string PlayerName();
  static void SetPlayerName(const std::string& value);
  static std::string MissionProgress();
  static void SetMissionProgress(const std::string& value);
  static std::string BestScoreAndDistance();
  static void SetBestScoreAndDistance(const std::string& value);
  static std::string StringColorSelect();
  static void SetStringColorSelect(const std::string& value);

  // Taken only while 998 or fewer are stored; 1000 or more is stored as 999.
  static int BonusLifeAmount();
  static void SetBonusLifeAmount(int value);
  static bool BonusClover();
  static void SetBonusClover(bool value);
  static bool WelcomeGift();
  static void SetWelcomeGift(bool value);
  static int SavedZoneNumber();
  static void SetSavedZoneNumber(int value);
  static int SavedBiomeNumber();
  static void SetSavedBiomeNumber(int value);
  static bool HasRatedApp();
  static void SetHasRatedApp(bool value);
  static bool MusicState();
  static void SetMusicState(bool value);
  static bool SoundState();
  static void SetSoundState(bool value);
  static bool StopPub();
  static void SetStopPub(bool value);
  static bool InfiniteClover();
  static void SetInfiniteClover(bool value);
  static bool InfiniteGraviton();
  static void SetInfiniteGraviton(bool value);

  static int KilledEnemies();
  static void SetKilledEnemies(int value);
  static int KilledElites();
  static void SetKilledElites(int value);
  static int KilledBoss();
  static void SetKilledBoss(int value);
  static int ClickedHeart();
  static void SetClickedHeart(int value);
  static int UsedSpecialAttack();
  static void SetUsedSpecialAttack(int value);
  static int UsedEMP();
  static void SetUsedEMP(int value);
  static int OpenedChest();
  static void SetOpenedChest(int value);
  static int Distance();
  static void SetDistance(int value);

  static std::vector<bool>* ChallKilledEnemies();
  static void SetChallKilledEnemies(std::vector<bool> value);
  static std::vector<bool>* ChallKilledElites();
  static void SetChallKilledElites(std::vector<bool> value);
  static std::vector<bool>* ChallKilledBoss();
  static void SetChallKilledBoss(std::vector<bool> value);
  static std::vector<bool>* ChallClickedHeart();
  static void SetChallClickedHeart(std::vector<bool> value);
  static std::vector<bool>* ChallUsedSpecialAttack();
  static void SetChallUsedSpecialAttack(std::vector<bool> value);
  static std::vector<bool>* ChallUsedEMP();
  static void SetChallUsedEMP(std::vector<bool> value);
  static std::vector<bool>* ChallOpenedChest();
  static void SetChallOpenedChest(std::vector<bool> value);
  static std::vector<bool>* ChallDistance();
  static void SetChallDistance(std::vector<bool> value);

  // 0 English, 1 French; a stored value of 2 or more reads as 0.
  static int SelectedLanguage();
  static void SetSelectedLanguage(int value);
  static std::vector<std::string>* TypeOfWeapon();
  // Padded from the defaults or cut to the six turret slots, like the save string's slots.
  static void SetTypeOfWeapon(std::vector<std::string> value);
  static int TutorialState();
  static void SetTutorialState(int value);

  // Puts a weapon name into turret slot 0 to 5; any other index changes nothing.
  static void SetTypeOfWeapon(int index, const std::string& weaponValue);

  // --- The save string (see SaveString for the format).
  // The scrambled save string of the current record; the empty text without a record.
  static std::string WriteData();
  // A new record parsed from a scrambled save string.
  static PlayerSettings ReadData(const std::string& saveLineToRead);
  // Makes ReadData(data) the current record.
  static void ReadAssignData(const std::string& data);

  // --- Save storage: the rest is inherited (see SaveStorage, SaveFolders and SavePreferences).
  static std::optional<std::string> persistentDataPathInternal();
  static std::optional<std::string> persistentDataPathExternal();
  static const std::vector<std::string>& persistentDataPaths();
  static std::optional<std::string> persistentDataPath();

  // Forgets the current record, the serialiser and the candidate folders.
  static void ResetForTests();
};
