// The turn about z of a rotation, with its cosine and sine, kept with the rotation it was read
// from: a body or collider that moved without turning is placed without any trigonometry.
#pragma once
#include <cstdint>

#include "platform/Quaternion.h"

class KeptAngle {
public:
  // PhysicsUnits::AngleOf(q), to the bit.
  float Of(const Quaternion& q);
  // The same, with std::cos and std::sin of it.
  float Of(const Quaternion& q, float& cos, float& sin);

private:
  bool Holds(const Quaternion& q) const;

  Quaternion key_;
  float angle_ = 0, cos_ = 1, sin_ = 0;
  bool kept_ = false, trigKept_ = false;
};
