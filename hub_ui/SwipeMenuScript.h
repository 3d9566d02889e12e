// A scrolling list of the hub moved by touch 0: its content slides inside a mask toward a
// goal kept within the scroll range, with optional end markers and a slider showing where.
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"

class RectTransform;
class Slider;

class SwipeMenuScript : public Component {
  GAME_COMPONENT(SwipeMenuScript)
public:
  // The scrolled content and the visible window.
  Ref<RectTransform> SwipeIconScaler;
  Ref<RectTransform> SwipeMask;
  // Shows the scroll position as 0 to 1 (optional).
  Ref<Slider> sliderSwipe;
  // End markers (optional): 0 away from the start, 1 away from the end.
  std::vector<Ref<GameObject>> swipeBar;
  Vector2 endGoal;
  // Positive: a vertical range 0..swipeValue; zero or negative: a horizontal one swipeValue..0.
  float swipeValue = 0;
  bool slideVert = true;

  void SwipeCalc(const Vector2& swipeDelta, float speed);
  void SwipeCalcY(float delta, float speed);
  void SwipeCalcX(float delta, float speed);

  // Sizes of the content and the mask rectangles (0 without them).
  float ContentHeight() const;
  float ContentWidth() const;
  float MaskHeight() const;
  float MaskWidth() const;

private:
  // Markers and slider for a goal `fromStart` units from the list's start and `fromEnd`
  // from its end, `fraction` of the range.
  void ShowPosition(float fromStart, float fromEnd, float fraction);
  // The content glides toward the goal.
  void Glide();
};
