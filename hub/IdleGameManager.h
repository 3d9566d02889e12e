// The hub's controller. For now it holds only the text scrambler that the save string and
// the score upload share; the hub's behaviour joins it later.
#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class IdleGameManager : public Component {
  GAME_COMPONENT(IdleGameManager)
public:
  // The hub's controller while the hub scene runs; its existence is the game's test for the hub.
  static inline Ref<IdleGameManager> instance;

  // Claims `instance`; a later copy destroys its own object.
  void Awake() override;

  // The scrambler's alphabet.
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

  // Pays the hub's idle pool on a hub kill (recorded; the idle economy is not built yet).
  void ObtainHiddenResources();
  // Sets the turret weapons' shared counters and statics back to a new run's: called when a
  // run is launched, at a direct start of the run and by every engine reset.
  static void ResetBulletCount();

  // --- The end of a run, the player level with its gifts, the welcome gifts and the old-save
  // conversion (IdleGameManagerEndGame.cpp, IdleGameManagerGifts.cpp). ---
  // Show the welcome-back board after the first clock reading.
  bool shouldWelcomeBack = false;
  // The player level, 0 to 11, and the same for readers without the instance.
  int playerCurrentLevel = 0;
  static inline int playerStatticLevel = 0;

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
};
