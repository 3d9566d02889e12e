// A number shown with one image per decimal place, units first: the places the number
// fills are highlighted, the others show 0 in the disabled colour.
#pragma once
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class Image;

class DigitSprite : public Component {
  GAME_COMPONENT(DigitSprite)
public:
  // One image per decimal place, units first.
  std::vector<Ref<Image>> childDigit;
  Color highlightColor = Color::white();
  Color disableColor = Color(1, 1, 1, 0.4f);

  // Shows `newValue` (a negative value shows 0). Digits beyond the images are not shown.
  void ChangeDigit(int newValue);

  // The digit sprites of the run display, else of the hub's interface; null without either.
  static const std::vector<std::string>* DigitSprites();
};
