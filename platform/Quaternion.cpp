#include "platform/Quaternion.h"

#include <cmath>

#include "platform/Mathf.h"

namespace {

float WrapDegrees(float deg) {
  // The remainder of a number smaller than the divisor is the number itself, exactly (a
  // negative zero included), so the angles the inverse tangent gives need no division.
  float r = std::fabs(deg) < 360.0f ? deg : std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  if (r >= 360.0f) r = 0.0f;  // a tiny negative angle rounds up to exactly 360
  return r;
}

// Rotation from an orthonormal basis given as the images of the x, y and z axes.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& fwd) {
  float m00 = right.x, m01 = up.x, m02 = fwd.x;
  float m10 = right.y, m11 = up.y, m12 = fwd.y;
  float m20 = right.z, m21 = up.z, m22 = fwd.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Quaternion::Normalize(q);
}

}  // namespace

namespace {
// The sine and cosine of a half angle. A zero of either sign is its own sine and has a cosine
// of one, as the library gives them: the unturned axes of a turn in the plane cost nothing.
void SinCos(float half, float& sin, float& cos) {
  if (half == 0) {
    sin = half;
    cos = 1;
  } else {
    sin = std::sin(half);
    cos = std::cos(half);
  }
}
}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f, hz = zDeg * Mathf::Deg2Rad * 0.5f;
  float sx, cx, sy, cy, sz, cz;
  SinCos(hx, sx, cx);
  SinCos(hy, sy, cy);
  SinCos(hz, sz, cz);
  Quaternion qx(sx, 0, 0, cx);
  Quaternion qy(0, sy, 0, cy);
  Quaternion qz(0, 0, sz, cz);
  return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
  Quaternion q = Normalize(*this);
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // Rotation matrix entries of Ry * Rx * Rz that the angles are read from.
  float m00 = 1.0f - 2.0f * (yy + zz);
  float m02 = 2.0f * (xz + wy);
  float m10 = 2.0f * (xy + wz);
  float m11 = 1.0f - 2.0f * (xx + zz);
  float m12 = 2.0f * (yz - wx);
  float m20 = 2.0f * (xz - wy);
  float m22 = 1.0f - 2.0f * (xx + yy);

  float sinX = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float ax = std::asin(sinX);
  float ay, az;
  if (std::fabs(sinX) < 0.999999f) {
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: y and z turn about the same axis, put it all on y.
    ay = std::atan2(-m20, m00);
    az = 0.0f;
  }
  return {WrapDegrees(ax * Mathf::Rad2Deg), WrapDegrees(ay * Mathf::Rad2Deg), WrapDegrees(az * Mathf::Rad2Deg)};
}

float Quaternion::eulerAngleZ() const {
  // The same arithmetic as eulerAngles(), less what only x and y need.
  Quaternion q = Normalize(*this);
  float xx = q.x * q.x, zz = q.z * q.z;
  float xy = q.x * q.y, yz = q.y * q.z;
  float wx = q.w * q.x, wz = q.w * q.z;
  float m10 = 2.0f * (xy + wz);
  float m11 = 1.0f - 2.0f * (xx + zz);
  float m12 = 2.0f * (yz - wx);
  float sinX = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float az = std::fabs(sinX) < 0.999999f ? std::atan2(m10, m11) : 0.0f;
  return WrapDegrees(az * Mathf::Rad2Deg);
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = axis.normalized();
  if (n == Vector3::zero()) return identity();
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 f = from.normalized(), t = to.normalized();
  if (f == Vector3::zero() || t == Vector3::zero()) return identity();
  float d = Vector3::Dot(f, t);
  if (d >= 1.0f - 1e-6f) return identity();
  if (d <= -1.0f + 1e-6f) {
    // Opposite directions: half a turn about any axis perpendicular to `from`.
    Vector3 axis = Vector3::Cross(Vector3::right(), f);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), f);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(f, t);
  return Normalize(Quaternion(c.x, c.y, c.z, 1.0f + d));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.normalized();
  if (f == Vector3::zero()) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  if (r == Vector3::zero()) {
    // `up` is parallel to forward (or zero): turn from the z axis the shortest way.
    return FromToRotation(Vector3::forward(), f);
  }
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  float n = Dot(q, q);
  if (n == 0.0f) return identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
  float mag = std::sqrt(Dot(q, q));
  if (!(mag > 1e-6f)) return identity();
  return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
  if (dot > 1.0f - 1e-6f) return 0.0f;
  return std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion end = b;
  float dot = Dot(a, b);
  if (dot < 0.0f) {
    end = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  if (dot > 0.9995f) return LerpUnclamped(a, end, t);
  float theta0 = std::acos(Mathf::Min(dot, 1.0f));
  float theta = theta0 * t;
  float sin0 = std::sin(theta0);
  float s1 = std::sin(theta) / sin0;
  float s0 = std::cos(theta) - dot * s1;
  return Normalize(Quaternion(a.x * s0 + end.x * s1, a.y * s0 + end.y * s1, a.z * s0 + end.z * s1,
                              a.w * s0 + end.w * s1));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  float s = 1.0f - t;
  return Normalize(Quaternion(a.x * s + b.x * sign * t, a.y * s + b.y * sign * t, a.z * s + b.z * sign * t,
                              a.w * s + b.w * sign * t));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

bool operator==(const Quaternion& a, const Quaternion& b) { return Quaternion::Dot(a, b) > 1.0f - 1e-6f; }
