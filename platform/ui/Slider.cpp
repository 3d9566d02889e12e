/*
 * Holds a slider's value within its bounds and lays out its fill and handle to match. Changes of
 * value, bounds or rounding pass through Constrain, and SetValue notifies listeners only when the
 * result differs.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/Mathf.h"
#include "platform/ui/RectTransform.h"

float Slider::Constrain(float value) const {
  if (std::isnan(value)) return value_;  // not a value: keep the one there is
  // The bounds may be given in either order.
  const float low = Mathf::Min(minValue_, maxValue_);
  const float high = Mathf::Max(minValue_, maxValue_);
  float v = Mathf::Clamp(value, low, high);
  if (wholeNumbers_) v = std::nearbyint(v);  // the default rounding mode: half to even
  return v;
}

void Slider::SetValue(float value) {
  const float v = Constrain(value);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Constrain(value);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  // The fraction becomes an anchor: at 0.25 the fill spans the left quarter of its parent.
  const float n = Mathf::Clamp(normalizedValue(), 0.0f, 1.0f);
  if (RectTransform* fill = fillRect.get()) {
    fill->SetAnchors({0, 0}, {n, 1});
    fill->SetSizeDelta({0, 0});
    fill->SetAnchoredPosition({0, 0});
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->SetAnchors({n, 0}, {n, 1});
    handle->SetAnchoredPosition({0, 0});
  }
}

void Slider::SetMinValue(float min) {
  minValue_ = min;
  SetValue(value_);
  // SetValue returns early when the value still fits, yet its fraction has moved: 5 in 0 to 10 is
  // 0.5, in 0 to 20 it is 0.25.
  UpdateVisuals();
}

void Slider::SetMaxValue(float max) {
  maxValue_ = max;
  SetValue(value_);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  SetValue(value_);
}

float Slider::normalizedValue() const {
  // Avoids dividing by zero.
  if (minValue_ == maxValue_) return 0;
  return (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::SetNormalizedValue(float fraction) {
  SetValue(minValue_ + (maxValue_ - minValue_) * Mathf::Clamp(fraction, 0.0f, 1.0f));
}
