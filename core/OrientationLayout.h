// A widget placed twice, once for a screen held sideways and once held upright: it takes the
// placement that suits the screen when it is made and whenever the screen turns or is resized.
#pragma once
#include "platform/Component.h"
#include "platform/Vector2.h"

class RectTransform;

class OrientationLayout : public Component {
  GAME_COMPONENT(OrientationLayout)
public:
  // Anchors (both at one point of the parent), anchored position and size.
  struct Placement {
    Vector2 anchor{0.5f, 0.5f};
    Vector2 offset;
    Vector2 size{100, 100};
  };
  Placement landscape;
  Placement portrait;

  // Whether the screen is upright now (taller than wide).
  static bool ScreenIsPortrait();
  // Puts the widget where the current screen wants it (nothing without a RectTransform), and
  // from then on whenever the screen changes, shown or hidden.
  void Apply();

  void Awake() override;

private:
  static void Place(RectTransform& rect, const Placement& placement);
};
