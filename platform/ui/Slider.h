// A value between a minimum and a maximum (0 to 1 unless set), optionally whole numbers;
// every change of value runs its change calls with the new value. It is drawn by its fill
// (stretched from the left to the value) and its handle (placed at the value), left to right.
#pragma once
#include "platform/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class Slider : public Selectable {
  GAME_COMPONENT(Slider)
public:
  float value() const { return value_; }
  // Kept between the bounds (rounded half to even with whole numbers); runs the change calls
  // when the value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float minValue() const { return minValue_; }
  void SetMinValue(float min);
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float max);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  // The value as a fraction of the way from the minimum to the maximum (0 when they meet).
  float normalizedValue() const;
  void SetNormalizedValue(float fraction);

  UiEvent<float> onValueChanged;

  // Optional: the widget filled up to the value, and the one placed at it.
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  // Places the fill and the handle for the current value.
  void UpdateVisuals();
  void OnEnable() override { UpdateVisuals(); }

private:
  float Constrain(float value) const;

  float value_ = 0;
  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
};
