// One line of the hub's leaderboard: rank, ship icon, the six turrets' weapon colours, the
// player's name (shown as plain text), score and distance.
#pragma once
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class Image;
class Text;

class LeaderBoardObjectScript : public Component {
  GAME_COMPONENT(LeaderBoardObjectScript)
public:
  Ref<Text> rankText;
  Ref<Image> shipIcon;
  std::vector<Ref<Image>> weaponsIcons;
  Ref<Text> nameTect;
  Ref<Text> scoreText;
  Ref<Text> distanceText;

  // Fills the widgets that are set; weapon icon i takes colours[weapon number i] while both
  // the icons and the numbers last (a number outside the colours leaves its icon as it is).
  void AdaptLeaderBoardObject(int rankNumber, const std::string& shipSprite, const std::vector<int>& weaponNumbers,
                              const std::vector<Color>& colours, const std::string& nameString, int scoreNumber,
                              int distanceNumber);
};
