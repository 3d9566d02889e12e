/*
 * Moves a list along one axis in two stages: a swipe shifts endGoal and clamps it to the range,
 * then the content glides part of the way there. SwipeCalc picks the axis from slideVert, and
 * swipeValue must have the matching sign. Glide runs only from these calls, so a caller has to
 * keep calling, with a zero delta if need be, for the content to reach its goal.
 */
#include "hub_ui/SwipeMenuScript.h"

#include <algorithm>
#include <cmath>

#include "platform/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace {
float Height(const Ref<RectTransform>& r) { return r ? r->rect().height : 0; }
float Width(const Ref<RectTransform>& r) { return r ? r->rect().width : 0; }
}  // namespace

float SwipeMenuScript::ContentHeight() const { return Height(SwipeIconScaler); }
float SwipeMenuScript::ContentWidth() const { return Width(SwipeIconScaler); }
float SwipeMenuScript::MaskHeight() const { return Height(SwipeMask); }
float SwipeMenuScript::MaskWidth() const { return Width(SwipeMask); }

void SwipeMenuScript::SwipeCalc(const Vector2& swipeDelta, float speed) {
  if (slideVert)
    SwipeCalcY(swipeDelta.y, speed);
  else
    SwipeCalcX(swipeDelta.x, speed);
}

void SwipeMenuScript::ShowPosition(float fromStart, float fromEnd, float fraction) {
  if (!swipeBar.empty() && swipeBar[0]) {
    // A marker appears only past 10 units from its end, so a tiny offset does not show it.
    swipeBar[0]->SetActive(fromStart > 10);
    // The second marker is optional.
    if (swipeBar.size() > 1 && swipeBar[1]) swipeBar[1]->SetActive(fromEnd > 10);
  }
  // A list that fits its mask has no range: it sits at its start.
  if (sliderSwipe) sliderSwipe->SetValue(std::isfinite(fraction) ? fraction : 0.0f);
}

void SwipeMenuScript::SwipeCalcY(float delta, float speed) {
  endGoal = Vector2(0, endGoal.y + delta * speed);
  // The zero clamp comes last on purpose: content of 300 in a mask of 500 gives a range of -200, a
  // goal of 50 becomes -200 here and then 0, so a short list stays at its start.
  if (endGoal.y > swipeValue) endGoal = Vector2(0, swipeValue);
  if (endGoal.y < 0) endGoal = Vector2(0, 0);
  ShowPosition(endGoal.y, swipeValue - endGoal.y, swipeValue != 0 ? endGoal.y / swipeValue : 0.0f);
  Glide();
}

// Mirror of the vertical case, with goals running from swipeValue up to 0: for a range of -300, a
// goal of -150 gives the fraction 0.5.
void SwipeMenuScript::SwipeCalcX(float delta, float speed) {
  endGoal = Vector2(endGoal.x + delta * speed, 0);
  if (endGoal.x < swipeValue) endGoal = Vector2(swipeValue, 0);
  if (endGoal.x > 0) endGoal = Vector2(0, 0);
  ShowPosition(-endGoal.x, endGoal.x - swipeValue, swipeValue != 0 ? endGoal.x / swipeValue : 0.0f);
  Glide();
}

void SwipeMenuScript::Glide() {
  RectTransform* content = SwipeIconScaler.get();
  if (!content) return;
  // At 60 frames a second this covers a third of the remaining distance per call; from 0.05
  // seconds up it is capped at 1, so a slow frame lands on the goal without overshooting.
  const float t = std::min(1.0f, Time::deltaTime() * 20.0f);
  const Vector2 now = content->anchoredPosition();
  if (slideVert)
    content->SetAnchoredPosition(Vector2(0, now.y + (endGoal.y - now.y) * t));
  else
    content->SetAnchoredPosition(Vector2(now.x + (endGoal.x - now.x) * t, 0));
}
