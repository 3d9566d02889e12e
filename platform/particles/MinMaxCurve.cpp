/*
 * Blends linearly: bounds 2 and 6 at 0.25 give 3.
 */
#include "platform/particles/MinMaxCurve.h"

float MinMaxCurve::Evaluate(float random01) const {
  if (mode == MinMaxCurveMode::Constant) return constantMax;
  return constantMin + (constantMax - constantMin) * random01;
}
