// The hub's interface controller. For now it holds only what the digit widgets and the
// camera's zoom ends use; the hub interface's issue completes this class.
#pragma once
#include <string>
#include <vector>

#include "core/GameVersion.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class UIManager : public Component {
  GAME_COMPONENT(UIManager)
public:
  // The hub's controller: the first one created; a later copy destroys its object.
  static inline Ref<UIManager> instance;

  // Set when the player should be asked for a rating (the rating request reads it).
  static inline bool shouldCallRating = false;

  // --- Name entry (hub_ui/NameEntryPanel) ---
  // A new player: the loading sets it (no talent string yet), the name entry opens on it.
  static inline bool firstLoad = false;
  // The save has no name: the next welcome tap opens the name entry.
  static inline bool playerShouldRename = false;
  // --- end of name entry ---

  // --- Rating request (hub_ui/UIManagerRating.cpp) ---
  // The game's page in the platform's application store (a setting, data/links.json).
  static inline std::string storePageURL;
  // Clears the pending request and, unless the player has rated already, shows help 14.
  static void CallRating();
  // The request's button: rated, the help closed, the store page opened.
  static void ReviewAndroid();
  // --- end of the rating request ---

  // Draws a leaderboard reply into the leaderboard's lines (hub_ui/RankingBoard).
  static void UpdateLeaderBoardDisplay(const std::string& stringToParse);

  // Sprites of the digits 0 to 9, by digit.
  std::vector<std::string> digitSprites;

  void Awake() override;

  // Shows the weapon selection once the camera's weapon zoom has ended.
  void WeaponSelectionInterfaceDisplay();
  // Opens the skin menu on a tab once the camera's armory zoom has ended.
  void OnClickSkinMenu(int index);

  // Refreshes the currency display (a stand-in until the hub interface exists).
  static void UpdateRessources();
  // Shows or clears the challenge board's badge (hub_ui/BoardsController).
  static void CallNewGoChall(bool show);
  // Redraws the challenge board's lines (hub_ui/BoardsController).
  static void UpdateChallengesInterface();

  // --- Advert payouts: recording stand-ins until the game-over panel and the present exist.
  // Grants the run's chests once their video was watched.
  void CallCloseAdPanel();
  // Shows or hides the present's claim button.
  void ClaimButtonState(bool state);
  // A video that was asked for could not be shown: the chests' panel lets the player go on,
  // the present's button can be pressed again. `adsType` is 0 for the chests, 1 the present.
  void CallAdNotShown(int adsType);
  // --- end of the advert payouts.

  // --- Stand-ins for the catalogue, the end of a run and the gifts: each records its call
  // (NotBuiltYet) until the hub interface exists. ---
  // Shows new-item badges: with `show`, the badges of the set flags (group -1: all groups).
  void DisplayNewIcon(bool show, int group);
  // Redraws the player level display.
  void UpdatePlayerLevelGraphics(int level, float fraction);
  // Redraws the whole interface.
  void UpdateUserInterface();
  // Shows help entry n.
  void CallHelp(int entry);
  // Shows the old-save conversion panel.
  void CallPanelResConversion(int oldA, int newA, int oldB, int newB, int total);
  // Redraws the drone panel.
  void OpenCorvPanel();
  // Opens the level-up board on a level-up (hub_ui/BoardsController).
  void CallLevelUpPanel(int level);
  // Opens the game-over panel with a finished run's results. Until the panel exists its
  // close runs at once: the run's counters go to the lifetime statistics
  // (ChallengeManager.UpdateChallengesSavable), then the run's tally is reset.
  void GameOverInterface(const std::string& screenType, const std::string& zoneName, int distance, int gatheredOre,
                         int totalOresSpawned, int killedEnemies, int bossesKilled, int bossesSpawned, int collectedA,
                         int score, const std::vector<int>& grades, bool newBest);
  // --- end of the catalogue's stand-ins ---

  // --- The web client's and the hub clock's calls into the interface: each records its call
  // (NotBuiltYet) until the hub interface exists. ---
  // The build's version text, compared with the web service's.
  std::string currentVersion = std::to_string(kGameBuildVersion);
  std::string ReadVersion() const { return currentVersion; }
  // The welcome-back board, with the currency A paid for the time away.
  void OpenWelcomeBack(int amountPaid);
  // Switches the hourly present's notification on or off.
  void AdaptPresentNotification(bool on);
  // --- end of the web client's stand-ins ---
};
