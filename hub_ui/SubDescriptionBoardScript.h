// One sub-panel of the description board: a text beside up to three gauges, a price with its
// currency icon and buy button, and a level; each part optional.
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class Button;
class GaugeSprite;
class Image;
class Text;

class SubDescriptionBoardScript : public Component {
  GAME_COMPONENT(SubDescriptionBoardScript)
public:
  Ref<Text> gaugeText;
  // Drawn only when it holds exactly three gauges.
  std::vector<Ref<GaugeSprite>> gaugeSprites;
  // Present whenever buyButton is.
  Ref<Text> priceText;
  Ref<Image> resImage;
  Ref<Button> buyButton;
  Ref<Text> levelText;

  // Shows the sub-panel; one that was hidden plays its show animation from the start.
  void ShowAnimated();
  void Hide();
  bool Shown() const;
};
