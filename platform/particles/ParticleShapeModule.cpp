#include "platform/particles/ParticleShapeModule.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Mathf.h"
#include "platform/Quaternion.h"
#include "platform/particles/ParticleRandom.h"

namespace {
// A point of the disc (or ring) of `radius` in the x-y plane, at a uniform spread over its area.
// Gives the angle (radians) and the distance from the centre.
void DiscPoint(ParticleRandom& random, float radius, float thickness, float arcDegrees, float& angle, float& r) {
  angle = random.Value() * std::clamp(arcDegrees, 0.0f, 360.0f) * Mathf::Deg2Rad;
  const float inner = 1 - std::clamp(thickness, 0.0f, 1.0f);
  const float u = random.Value();
  r = std::max(0.0f, radius) * std::sqrt(inner * inner + (1 - inner * inner) * u);
}
}  // namespace

const Quaternion& ParticleShapeModule::Turn() const {
  if (std::memcmp(&turnFrom_, &rotation, sizeof(Vector3)) != 0) {
    turn_ = Quaternion::Euler(rotation);
    turnFrom_ = rotation;
  }
  return turn_;
}

void ParticleShapeModule::Sample(ParticleRandom& random, Vector3& outPosition, Vector3& outDirection) const {
  if (!enabled) {
    outPosition = Vector3::zero();
    outDirection = Vector3::forward();
    return;
  }
  Vector3 p, d;
  switch (shapeType) {
    case ParticleSystemShapeType::Circle: {
      float a = 0, r = 0;
      DiscPoint(random, radius, radiusThickness, arc, a, r);
      d = {std::cos(a), std::sin(a), 0};
      p = d * r;
      break;
    }
    case ParticleSystemShapeType::Cone: {
      float a = 0, r = 0;
      DiscPoint(random, radius, radiusThickness, arc, a, r);
      p = Vector3(std::cos(a), std::sin(a), 0) * r;
      // Particles lean out with their distance from the axis, up to the cone's angle at its rim.
      const float lean = radius > 0 ? r / radius : random.Value();
      const float tilt = std::clamp(angle, 0.0f, 90.0f) * Mathf::Deg2Rad * lean;
      d = {std::cos(a) * std::sin(tilt), std::sin(a) * std::sin(tilt), std::cos(tilt)};
      break;
    }
    case ParticleSystemShapeType::Box:
      p = {random.Value() - 0.5f, random.Value() - 0.5f, random.Value() - 0.5f};
      d = Vector3::forward();
      break;
  }
  const Quaternion& turn = Turn();
  outPosition = turn * Vector3::Scale(p, scale) + position;
  outDirection = turn * d;
}
