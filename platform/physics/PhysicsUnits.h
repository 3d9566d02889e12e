// Conversions between play-field units and the solver's metres. The solver caps motion at
// 2 m per step, so one unit is half a metre: bodies may move 4 units per step (200 u/s at 0.02 s).
#pragma once
#include <box2d/b2_body.h>
#include <box2d/b2_math.h>

#include <cmath>

#include "platform/Quaternion.h"
#include "platform/Vector2.h"
#include "platform/physics/Rigidbody2D.h"

namespace PhysicsUnits {

inline constexpr float kMetersPerUnit = 0.5f;
inline constexpr float kUnitsPerMeter = 1.0f / kMetersPerUnit;

inline b2Vec2 ToMeters(const Vector2& v) { return {v.x * kMetersPerUnit, v.y * kMetersPerUnit}; }
inline Vector2 ToUnits(const b2Vec2& v) { return {v.x * kUnitsPerMeter, v.y * kUnitsPerMeter}; }
inline float ToMeters(float length) { return length * kMetersPerUnit; }
inline float ToUnits(float length) { return length * kUnitsPerMeter; }
// Forces and impulses scale like lengths (the mass is the same on both sides); torques,
// angular impulses and inertia like squared lengths.
inline constexpr float kForceToSolver = kMetersPerUnit;
inline constexpr float kTorqueToSolver = kMetersPerUnit * kMetersPerUnit;

inline b2BodyType SolverType(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

// The turn about z of a rotation, in radians: the angle of its right axis on the plane.
inline float AngleOf(const Quaternion& q) {
  const Vector3 right = q * Vector3::right();
  return std::atan2(right.y, right.x);
}

inline bool IsFinite(const Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace PhysicsUnits
