// The hangar's collection bonus: how many ship skins of the collection the player owns and
// the attack, defence and drone bonuses they give, with a gauge of the collection.
#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

class Image;
class Text;

class CollectionBonusPanel : public Component {
  GAME_COMPONENT(CollectionBonusPanel)
public:
  // The size of the collection the count is shown against: the ship skins the catalogue sells.
  static constexpr int kCollectionSize = 20;

  Ref<Text> collecCountText;
  Ref<Text> atkBonusText;
  Ref<Text> defBonusText;
  Ref<Text> droBonusText;
  Ref<Image> fillBonusGauge;

  // Draws a collection of `collectCount` ship skins: "n/20" (against kCollectionSize), attack
  // +n/2 %, defence +n/4 %, drones +n % (whole-number divisions) and the gauge filled to n/20.
  void AdaptCollectionPanel(int collectCount);

  // One bonus line as the panel writes it: the label's text, " +", the percentage and "%".
  static std::string BonusLine(int percent, const std::string& labelCode);
};
