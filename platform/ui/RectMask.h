// A rectangular window on an interface widget: its descendants are drawn only inside its
// rectangle (texts included) and catch touches only there. Masks inside masks clip to the
// part they share.
#pragma once
#include "platform/Component.h"
#include "platform/Vector2.h"

class GameObject;

class RectMask : public Component {
  GAME_COMPONENT(RectMask)
public:
  // Whether a screen point lies inside every enabled mask above `object` (its own mask
  // included when `includeSelf`).
  static bool PointVisible(const GameObject& object, const Vector2& screenPoint, bool includeSelf = true);
  // The mask's rectangle on the screen (its corners' bounds, in screen pixels).
  void ScreenBounds(Vector2& min, Vector2& max) const;
};
