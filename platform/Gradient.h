// A colour ramp over [0,1] made of colour keys and alpha keys: gauge fills, combo markers.
// Evaluate blends linearly between neighbouring keys and holds the end keys' values outside them.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/Color.h"

struct GradientColorKey {
  Color color;
  float time = 0;
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
};

enum class GradientMode {
  Blend,  // linear between keys
  Fixed,  // the value of the first key at or after t
};

class Gradient {
public:
  static constexpr size_t kMaxKeys = 8;

  // White and opaque from 0 to 1.
  Gradient();

  // Keys are kept sorted by time (equal times keep their given order). Keys beyond the eighth are
  // dropped with a warning; an empty list gives white, or full opacity.
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

  GradientMode mode = GradientMode::Blend;

  // t is clamped to [0,1] (NaN counts as 0).
  Color Evaluate(float t) const;

private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};
