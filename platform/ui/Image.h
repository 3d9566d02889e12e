// A picture on the interface: its sprite (by name, until there is art), tint and how much of
// it is filled (gauges), 0 to 1. Images catch touches unless told not to.
#pragma once
#include <string>

#include "platform/ui/Graphic.h"

class Image : public Graphic {
  GAME_COMPONENT(Image)
public:
  Image() : Graphic(true) {}

  const std::string& sprite() const { return sprite_; }
  void SetSprite(const std::string& name) { sprite_ = name; }
  float fillAmount() const { return fillAmount_; }
  // Kept within [0, 1].
  void SetFillAmount(float amount);

private:
  std::string sprite_;
  float fillAmount_ = 1;
};
