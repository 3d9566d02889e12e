// The hub controller's part for the level-up board and the challenge board: opening the
// level-up board on a level-up or as a preview, and drawing each challenge line's tiers from
// the save's totals and claimed flags and the challenge manager's goals.
#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class ChallengeLineScript;
class LevelUpBoardScript;

class BoardsController : public Component {
  GAME_COMPONENT(BoardsController)
public:
  static inline Ref<BoardsController> instance;
  static constexpr const char* kLevelUpPanel = "LevelUp";
  static constexpr const char* kChallengePanel = "Canvas_Challenges";

  Ref<LevelUpBoardScript> levelUpBoardGO;
  // The eight lines, by category (enemies, elites, bosses, hearts, ultra beams, pulses,
  // chests, distance).
  std::vector<Ref<ChallengeLineScript>> listOfChallengesLines;

  void Awake() override;

  void CallLevelUpPanel(int level);
  Task RedrawBadgesLater();
  // The player level button: toggles the preview of the next level (the hub controller's
  // `currentlyOpen` tells whether the board is the open one).
  void OnClickNextRank();
  // The level-up board's own close button.
  void CloseLevelUpBoard();
  // The challenge board's button: opens it redrawn, or closes it as its own Close does.
  void OnClickChallenges();
  // The challenge board's own close: back to "UIBase", the badge cleared and the lines redrawn.
  void CloseChallengeBoard();

  void UpdateChallengesInterface();
  void ChallengeTypeUpdate(int tabPos, const std::vector<bool>* tabToCheck, int playerSt, const std::vector<int>& playerObTab);
  // Draws tier i of line posInTab; true when the tier is claimed (the next one is drawn too).
  bool ChallengeLineUpdate(const std::vector<bool>& boolTabToCheck, int playerObj, int playerStat, int posInTab, int i);
  // Sets (true) or clears (false) the challenges badge.
  static void CallNewGoChall(bool isDisplay);
};
