// A unit quaternion for transform rotations, in the engine's left-handed, y-up convention.
// Euler angles are degrees applied z first, then x, then y: Euler(0,0,90) turns right into up.
#pragma once
#include "platform/Vector3.h"

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  // Rotation = Ry * Rx * Rz, angles in degrees.
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Angles in degrees, each in [0,360), that Euler() turns back into this rotation.
  Vector3 eulerAngles() const;
  // eulerAngles().z alone, to the bit, for a reader that only wants the heading in the plane.
  float eulerAngleZ() const;
  // A zero axis gives the identity.
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  // The shortest rotation turning `from` onto `to`; identity when either is zero.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  // Rotation whose forward (z) is `forward` and whose up is as close to `up` as possible.
  // A zero forward gives the identity.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());

  static Quaternion Inverse(const Quaternion& q);
  // A quaternion too short to normalise becomes the identity.
  static Quaternion Normalize(const Quaternion& q);
  void Normalize() { *this = Normalize(*this); }
  Quaternion normalized() const { return Normalize(*this); }
  static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees between two rotations, in [0,180].
  static float Angle(const Quaternion& a, const Quaternion& b);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped to [0,1]
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Normalised linear blend along the shorter arc; t clamped to [0,1].
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
};

// Inline: transforms and particles turn vectors many times a frame.
inline Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// Rotates the vector.
inline Vector3 operator*(const Quaternion& q, const Vector3& v) {
  // v + 2w(u x v) + 2u x (u x v), with u the vector part.
  const Vector3 u(q.x, q.y, q.z);
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}
// Rotations compare equal when they are the same to within float precision (dot > 1 - 1e-6).
bool operator==(const Quaternion& a, const Quaternion& b);
inline bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }
