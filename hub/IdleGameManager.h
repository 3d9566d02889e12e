// The hub's controller: it exists only while the hub scene runs. It keeps the hub's clock on
// the web service's time, pays the idle income of currencies A and C, watches the hourly
// present and the daily mission, spawns the hub's enemies one at a time, sends the repair
// drones raiding, derives the player level, plays the hub music, saves on pause and quit,
// and uploads scores. It also holds the text scrambler the save string and the upload share.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class IdleGameManager : public Component {
  GAME_COMPONENT(IdleGameManager)
public:
  // The hub's controller while the hub scene runs; its existence is the game's test for the hub.
  static inline Ref<IdleGameManager> instance;

  // The clock request's address, set when the controller is made.
  std::string timerURL;
  // Editor values nothing reads.
  float secondsBeforeRessourceASpawn = 0;
  float secondsBeforeRessourceBSpawn = 0;
  // Talent levels needed per player level.
  std::array<int, 11> levelTabMultiplier = {1, 6, 15, 24, 33, 43, 52, 61, 68, 79, 92};
  // The repair drone whose group raids next (0, 3, 6, ...).
  int currentDroneRaiding = 0;
  // The idle pool: currency A earned in the hub and not yet paid.
  int currentAwaiting = 0;
  // Show the welcome-back board after the first clock reading.
  bool shouldWelcomeBack = false;
  // Player level, 0 to 11, and the same for readers without the instance.
  int playerCurrentLevel = 0;
  static inline int playerStatticLevel = 0;
  // Seconds between daily missions and between hourly presents.
  static inline int dailyTimer = 86400;
  static inline int chestTimer = 3600;
  // A pause has saved the game (and it has not resumed since).
  bool idleSave = false;

  // Claims `instance`; a later copy destroys its own object. Sets timerURL.
  void Awake() override;
  // A pause pays the idle pool and saves; resuming lets the next quit save again.
  void OnApplicationPause(bool paused) override;
  // A quit pays the idle pool and saves unless a pause has saved since the last resume.
  void OnApplicationQuit() override;

  // --- The hub's clock and economy.
  // Starts the first clock reading, the 10 s poll, the spawner and the raids.
  void IdleInitFunction();
  // Pays the idle pool into currency A, refreshes the currency display, empties the pool.
  void ObtainHiddenResources();
  // The player level and the fraction of it done; stored in playerCurrentLevel and
  // playerStatticLevel.
  void CurrentGameLevelCalculation(int& calcLevel, float& calcPercent);
  // Talent levels still missing for the next level (at level 11: the last threshold minus
  // the sum, 0 or less).
  int CurrentTalentNeeded();
  // One clock reading that marks the present as claimed now.
  void RefreshChestTimer();
  // One clock reading that sets LastMissionTimer to server time minus `seconds`.
  void RefreshDailyTimer(int seconds);
  // Starts MusicFeedIdle.
  void LaunchMusicIdle();
  // One frame, then the hub music.
  Task MusicFeedIdle();

  // The routines IdleInitFunction starts.
  Task GetRessourcesSinceLastConnexion();
  Task RefreshLastTimer();
  Task SpawnEnemies();
  Task SpawnRessourceA();
  void LaunchRaid();
  // Adds the A gain of `elapsed` seconds to the pool, pays the whole pool, returns the amount paid.
  int AddIdleRessources(int64_t elapsed);
  void AddIdleRessourceC(int64_t elapsed);
  // A reading `now` more than a day behind the stored one means the stored times were bad:
  // `TimerToServer`, and the present's and daily mission's times where they are ahead, become
  // `now` (true; nothing is paid for it). A reading less far behind changes nothing.
  bool MendStoredTimers(int now);
  // Switches the present notification on when it is due at `now`.
  void CheckChestAvailable(int64_t now, int64_t timerToChest);
  // Renews the daily mission when one is due at `now`.
  void CheckDailyAvailable(int64_t now, int64_t lastMissionTimer);
  void UpdateDailyMission();
  Task RefreshChestTimerRoutine();
  Task RefreshDailyTimerRoutine(int rest);

  // Currency A earned in `elapsed` seconds at player level `level` (0 for no time or less),
  // and currency C.
  static int IdleGainA(int64_t elapsed, int level);
  static float IdleGainC(int64_t elapsed);
  // Seconds between hub spawns for `drones` attack drones (at least 1).
  static int SpawnInterval(int drones) { return 2 + 12 / drones; }

  // --- Scores and the leaderboard.
  // Starts FortBoyard on the hub controller and returns at once.
  static void CallFortBoyard(int score, int distance, int planetID);
  // The score upload: version check, score key, scrambled score message.
  Task FortBoyard(int score, int distance, int planetID);
  // "&device_id=...&fortboyard=<scrambled message>&planet_id=..."; empty when the scrambler
  // refuses the key.
  static std::string WriteNonXORData(const std::string& keyFortBoyard, int score, int distance, int planetID);
  // The plain score message of the current record.
  static std::string ScoreMessage(int score, int distance);
  // Starts GetDataFromServer.
  void CallDataBaseLeaderBoard(int planetID);
  Task GetDataFromServer(int planetID);

  // --- The text scrambler.
  static const std::string& _b64();
  // Scrambles `data` with `key`: two alphabet characters per UTF-16 unit. Refused
  // (diagnostic, empty result) for an empty key or a unit that does not fit with the key.
  static std::string Encode(const std::string& data, const std::string& key);
  // Undoes Encode; damaged input still decodes to some text.
  static std::string Decode(const std::string& data, const std::string& key);
  static std::string DecToBinary(int value, int length);
  static int BinToDec(const std::string& bits);
  static std::string GetB64FromN(int n);
  static int GetNFromB64(char c);

  // Sets the turret weapons' shared counters and statics back to a new run's: called when a
  // run is launched, at a direct start of the run and by every engine reset.
  static void ResetBulletCount();

  // --- The end of a run, the player level with its gifts, the welcome gifts and the old-save
  // conversion (IdleGameManagerEndGame.cpp, IdleGameManagerGifts.cpp). ---
  // (shouldWelcomeBack, playerCurrentLevel and playerStatticLevel are declared above.)

  // Hub loading step 8: the finished run's results when a results carrier exists, else the
  // hub tutorial (tutorial state 1), else the welcome-back board.
  void CheckGameResult();
  // Takes over the run's results: lifetime distance, best score and distance, grading and
  // rewards when the run reached its objective check, currency A, the upload, the game-over
  // panel.
  void EndGameProcess();
  // Pays the grades of CompareBoolTabs (one per objective, then the mission's) in currency A.
  void GiveMissionReward(const std::vector<int>& validatedArray);
  // +1 on the entry with that code when registered; then the new-item badges.
  void GiveReward(const std::string& globalTalentName);
  // Recomputes the player level; with levelUpRoutine and a higher level, that level's gifts
  // and the level-up board.
  void UpdateLevel(bool levelUpRoutine);
  // The gifts of a new player level.
  void LevelUpGain(int newLevel);
  // The welcome gift, once per save (bound to a control).
  void CallWelcomePackage();
  // The social page's gift, while "DRSK05" is at level 0.
  void CallWelcomePackageFacebook();
  // A save of format version 0: currency A / 15 plus currency B x 240 becomes currency A.
  void OldResourceConversion();
  // The zone's display name from the level generator's zone-name table; empty, with a
  // diagnostic, for a zone outside it.
  static std::string ZoneName(int zone);
  // --- end of the end-of-run block ---

private:
  // Saves for a pause or a quit, after paying the idle pool.
  void SaveForLeaving();
  // Clock readings for the present's claim or the daily renewal waiting for their reply.
  int chestRefreshWaiting_ = 0;
  int dailyRefreshWaiting_ = 0;
};
