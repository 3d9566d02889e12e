/*
 * Turns a random number into one particle's colour.
 */
#include "platform/particles/MinMaxGradient.h"

Color MinMaxGradient::Evaluate(float random01) const {
  if (mode == MinMaxGradientMode::Color) return colorMax;
  // 0 gives colorMin, 1 gives colorMax.
  return Color::Lerp(colorMin, colorMax, random01);
}
