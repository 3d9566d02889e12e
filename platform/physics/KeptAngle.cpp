/*
 * Keeps the angle of the last rotation seen, and works out its cosine and sine only when asked.
 */
#include "platform/physics/KeptAngle.h"

#include <cmath>
#include <cstring>

#include "platform/physics/PhysicsUnits.h"

// Compares bits, so 0 and -0 count as different and merely cost a recomputation.
bool KeptAngle::Holds(const Quaternion& q) const { return kept_ && std::memcmp(&q, &key_, sizeof q) == 0; }

float KeptAngle::Of(const Quaternion& q) {
  if (!Holds(q)) {
    key_ = q;
    angle_ = PhysicsUnits::AngleOf(q);
    kept_ = true;
    // The kept cosine and sine belong to the previous angle.
    trigKept_ = false;
  }
  return angle_;
}

float KeptAngle::Of(const Quaternion& q, float& cos, float& sin) {
  const float angle = Of(q);
  if (!trigKept_) {
    cos_ = std::cos(angle);
    sin_ = std::sin(angle);
    trigKept_ = true;
  }
  cos = cos_;
  sin = sin_;
  return angle;
}
