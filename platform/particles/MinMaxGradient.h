// A particle colour that is either one colour or a random blend between two, drawn afresh
// for each particle.
#pragma once
#include "platform/Color.h"

enum class MinMaxGradientMode { Color, TwoColors };

struct MinMaxGradient {
  MinMaxGradientMode mode = MinMaxGradientMode::Color;
  Color colorMin = Color::white();
  Color colorMax = Color::white();

  MinMaxGradient() = default;
  MinMaxGradient(const Color& color) : colorMin(color), colorMax(color) {}
  MinMaxGradient(const Color& min, const Color& max) : mode(MinMaxGradientMode::TwoColors), colorMin(min), colorMax(max) {}

  // The colour (the second one in two-colours mode).
  Color color() const { return colorMax; }
  Color Evaluate(float random01) const {
    if (mode == MinMaxGradientMode::Color) return colorMax;
    return Color::Lerp(colorMin, colorMax, random01);
  }
};
