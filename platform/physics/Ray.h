// A half-line in 3D space: an origin and a unit direction. The camera turns screen points
// into rays; Physics2D::GetRayIntersection meets them with the 2D colliders at their depth.
#pragma once
#include "platform/Vector3.h"

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward();

  Ray() = default;
  // The direction is normalised; a zero direction stays zero.
  Ray(const Vector3& origin, const Vector3& direction);

  // The point `distance` units along the ray.
  Vector3 GetPoint(float distance) const;
};
