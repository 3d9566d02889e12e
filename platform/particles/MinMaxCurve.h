// A particle setting that is either one constant or a random value between two constants,
// drawn afresh for each particle.
#pragma once

enum class MinMaxCurveMode { Constant, TwoConstants };

struct MinMaxCurve {
  MinMaxCurveMode mode = MinMaxCurveMode::Constant;
  float constantMin = 0;
  float constantMax = 0;

  MinMaxCurve() = default;
  // A constant: `main.startSpeed = 5` reads naturally.
  MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}
  MinMaxCurve(float min, float max) : mode(MinMaxCurveMode::TwoConstants), constantMin(min), constantMax(max) {}

  // The constant (the upper bound in two-constants mode).
  float constant() const { return constantMax; }
  // `random01` in [0,1] picks between the bounds; a constant ignores it.
  float Evaluate(float random01) const {
    if (mode == MinMaxCurveMode::Constant) return constantMax;
    return constantMin + (constantMax - constantMin) * random01;
  }
};
