/*
 * Shows a fraction on an interface image or on a world sprite; Awake picks the kind and
 * UpdateGauge follows that choice. For an image the fraction is clamped and split into a tier and
 * a remainder, which set the fill and the tier colours. The colour steps run in order of
 * precedence, each overwriting the fill colour of the one before.
 */
#include "core/GaugeSprite.h"

#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

void GaugeSprite::Awake() {
  // The kind is settled here once, so a `fill` assigned later does not turn a world gauge into an
  // interface one.
  if (fill) {
    isUIGauge = true;
  } else {
    isUIGauge = false;
    if (inGameFill) fillSR = inGameFill->GetComponent<SpriteRenderer>();
  }
  selfAnim = GetComponent<Animator>();
}

namespace {
// A fraction that is not a number (a division by a zero maximum upstream) shows an empty
// gauge, with a diagnostic, instead of picking a tier from garbage.
bool UsableFraction(float percent, const std::string& gauge) {
  if (!std::isnan(percent)) return true;
  Log::Warn("gauge on '", gauge, "' was given a fraction that is not a number; shown empty");
  return false;
}
}  // namespace

void GaugeSprite::UpdateGauge(float percent, int progressionTimes) {
  if (isUIGauge) UpdateImage(percent, progressionTimes);
  else UpdateSpriteRenderer(percent);
}

void GaugeSprite::UpdateImage(float percent, int progressionTimes) {
  if (!fill) {
    Log::Warn("gauge on '", name(), "' has no fill image");
    return;
  }
  if (!UsableFraction(percent, name())) {
    fill->SetFillAmount(0);
    return;
  }
  if (progressionTimes < 1) {
    // Without a tier there is nothing to divide the bar into: show it empty.
    Log::Warn("gauge on '", name(), "' asked for ", progressionTimes, " tiers; shown empty");
    fill->SetFillAmount(0);
    return;
  }
  const float p = Mathf::Clamp01(percent);
  // Each tier covers an equal step. With 4 tiers and 0.625, step is 0.25, t is 2 and rem is 0.125,
  // so tier 2 is shown half filled.
  const float step = 1.0f / static_cast<float>(progressionTimes);
  const float quotient = p / step;
  const int t = static_cast<int>(quotient);
  const float product = step * static_cast<float>(t);
  const float rem = p - product;

  int tier = t;
  bool full = false;
  // A fraction exactly on a boundary shows the tier below as complete, not the next one as empty:
  // 0.5 of 4 tiers gives tier 1, full. Zero is left out by t >= 1 and stays an empty tier 0.
  if (rem == 0.0f && p < 1.0f && t >= 1) {
    tier = t - 1;
    full = true;
  }
  if (p == 1.0f) full = true;
  const float value = full ? 1.0f : rem;
  fill->SetFillAmount(value / step);

  if (shouldColorbyPalier) {
    const int count = static_cast<int>(PalierColors.size());
    // At a fraction of 1 with 4 tiers, tier is 4, past the end of a list of four colours, so
    // fullColor is used.
    fill->SetColor(tier < count ? PalierColors[static_cast<size_t>(tier)] : fullColor);
    if (Image* own = GetComponent<Image>()) backGround = own;
    if (backGround && tier - 1 < count) {
      // The background takes the colour of the tier just completed, so the new tier appears to
      // fill over it.
      const Color back = tier - 1 < 0 ? baseBackColor : PalierColors[static_cast<size_t>(tier - 1)];
      backGround->SetColor(back.WithAlpha(baseBackColor.a));
    }
  }
  if (shouldChangeColor) {
    const Color c = colorOverFill.Evaluate(p);
    fill->SetColor(c);
    if (icon) icon->SetColor(c);
  }
  // Values strictly between 0 and 1 leave the flag alone: a gauge that was full keeps blinking at
  // 0.7 and stops at 0.
  if (shouldBlinkWhenFull && selfAnim) {
    if (p >= 1.0f) selfAnim->SetBool(kBlinkParameter, true);
    else if (p <= 0.0f) selfAnim->SetBool(kBlinkParameter, false);
  }
  // Comes last so that fullColor wins over both the tier colour and the gradient.
  if (p >= 1.0f && shouldColorWhenFull) fill->SetColor(fullColor);
}

void GaugeSprite::UpdateSpriteRenderer(float percent) {
  if (!inGameFill) {
    Log::Warn("world gauge on '", name(), "' has no sprite to scale");
    return;
  }
  if (!UsableFraction(percent, name())) percent = 0;
  const Vector3 scale = inGameFill->localScale();
  // The fraction is used unclamped as the x scale, so 1 is the full width and 1.5 would stretch
  // beyond it.
  inGameFill->SetLocalScale({percent, scale.y, scale.z});
  if (shouldChangeColor && fillSR) fillSR->SetColor(colorOverFill.Evaluate(percent));
}

Color GaugeSprite::UpdateColor(float percent) const { return colorOverFill.Evaluate(percent); }
