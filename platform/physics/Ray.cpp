/*
 * Normalises the direction once, so GetPoint can scale it by plain distance.
 */
#include "platform/physics/Ray.h"

Ray::Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.normalized()) {}

Vector3 Ray::GetPoint(float distance) const { return origin + direction * distance; }
