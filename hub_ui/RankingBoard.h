// The hub's leaderboard ("Canvas_Ranking"): the board of the zone of the mission chosen on
// the star map, fetched from the web service after a version check, kept per zone while
// the hub lives and drawn into its fixed lines.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class Button;
class GameObject;
class LeaderBoardObjectScript;
class Text;

class RankingBoard : public Component {
  GAME_COMPONENT(RankingBoard)
public:
  static inline Ref<RankingBoard> instance;
  // The panel's registered name.
  static constexpr const char* kPanel = "Canvas_Ranking";
  // Zones with a board: the three Run zones, Infinity (3), the daily and no-mission board (4).
  static constexpr int kZoneSlots = 10;

  std::string currentVersion;
  // The last reply drawn per zone, empty until fetched.
  std::array<std::string, kZoneSlots> rankingData{};
  std::vector<Ref<LeaderBoardObjectScript>> scoreLinesParents;
  Ref<Text> leaderBoardText;
  Ref<Text> rankingScoreText;
  // The ship icon of each ship skin number.
  std::vector<std::string> shipSkinSprites;
  // One colour per weapon number (0 to 8).
  std::vector<Color> weaponColors;
  Ref<GameObject> noScoreRankingToDisable;
  Ref<GameObject> noScoreText;

  void Awake() override;
  void OnDisable() override;

  // The leaderboard button: starts the opening with the button locked until it ends.
  void OpenRankingCanvas(GameObject* rankingButton);
  Task OpenRankingRoutine(Ref<Button> rankingButton);
  // The board's own close: back to "UIBase".
  void CloseRankingCanvas();
  // currentVersion = the build's version as the hub controller gives it.
  void ReadVersion();
  void UpdateRankingName(int zoneNumber);
  void UpdateLeaderBoardDisplay(const std::string& stringToParse);

  // The zone whose board belongs to the current mission; none for an Obj or Tuto mission,
  // a Run mission whose biome is not known, or a zone beyond the board's slots.
  static std::optional<int> ZoneOfCurrentMission();
  // Whether a request is under way (the button is locked meanwhile).
  bool requestPending() const { return pending_; }

private:
  // Draws the reply and opens the board on it.
  void ShowBoard(int zone, const std::string& reply);
  bool pending_ = false;
};
