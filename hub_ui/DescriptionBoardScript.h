// The armory's description board ("Description"): one talent, weapon or skin with its texts,
// level gauges, upgrade or unlock price and buy line, or a skin's stats and equip line.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class ButtonParameter;
class DescriptionStorer;
class Image;
class SubDescriptionBoardScript;
class Text;

class DescriptionBoardScript : public Component {
  GAME_COMPONENT(DescriptionBoardScript)
public:
  // Sub-panels by role: 0 description, 1 ship stats, 2 level and upgrade, 3 unlock or first
  // purchase, 4 equip, 5 locked (how to unlock), 6 maximum level reached. 0 and 1 are the
  // board's top, 2 and above its bottom.
  enum Panel { kDescription = 0, kShipStats, kLevel, kUnlock, kEquip, kLocked, kMaxLevel, kPanelCount };
  using Gauges = std::array<float, 3>;
  // Three half gauges, and no gauge at all.
  static constexpr Gauges kNeutral = {0.5f, 0.5f, 0.5f};
  static constexpr Gauges kEmpty = {-1, -1, -1};
  // The level argument that writes no level.
  static constexpr int kNoLevel = -1;

  Ref<Text> descriptionTitleGO;
  // Tinted with the item's header colour.
  std::vector<Ref<Image>> objectsToColor;
  // At least kPanelCount, by role.
  std::vector<Ref<SubDescriptionBoardScript>> descPanels;
  // 0: the currency A icon beside prices.
  std::vector<std::string> resSprites;

  // Fills the board from a description panel. refreshType 0 hides every sub-panel first (a
  // fresh display), 2 the bottom ones only (a skin), 1 none (a redraw after a purchase).
  void AdaptDescription(DescriptionStorer* descriptionStorer, int refreshType);
  void HideAllPanels();
  void HideOnlyBot();
  // Fills one sub-panel: text, price, the gauges of 0 or more (tiers by maxLevel), the buy
  // button usable and the price white while currency A covers it, and the level unless
  // kNoLevel.
  void AdaptSubDescBoard(SubDescriptionBoardScript* subToAdapt, const std::string& GaugeText, int price,
                         const Gauges& gaugeValue, int maxLevel, int currentLevel);

  // The level gauges of a talent: empty but for the fraction level / maximum in gauge 0 for
  // a maximum of 3, 1 for 5, 2 for 10 or 30; none for any other maximum (or one of 0).
  static Gauges LevelGauges(int level, int maxLevel);

private:
  SubDescriptionBoardScript* Sub(int index) const;
  void Show(int index);
  void Hide(int index);
  void AdaptSkin(DescriptionStorer& d, const ButtonParameter& e);
  void AdaptTalent(DescriptionStorer& d, const ButtonParameter& e);
};
