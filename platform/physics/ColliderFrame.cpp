/*
 * Compares two frames field by field, with a tolerance that grows with the values.
 */
#include "platform/physics/ColliderFrame.h"

#include <cmath>

namespace {
bool Close(float a, float b, float tolerance) {
  // At tolerance 1e-5, 100 and 100.001 are close: the allowance is about 0.002.
  return std::fabs(a - b) <= tolerance * (1.0f + std::fabs(a) + std::fabs(b));
}
}  // namespace

bool ColliderFrame::Near(const ColliderFrame& o) const {
  constexpr float kTolerance = 1e-5f;
  return Close(position.x, o.position.x, kTolerance) && Close(position.y, o.position.y, kTolerance) &&
         Close(angle, o.angle, kTolerance) && Close(scale.x, o.scale.x, kTolerance) &&
         Close(scale.y, o.scale.y, kTolerance);
}
