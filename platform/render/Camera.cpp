/*
 * Converts points between screen, viewport and world space and builds rays for picking. Screen
 * conversions go through viewport space, and HalfHeightAt() gives the view's extent for both
 * projections. Pixel sizes come from Screen on each call, so a resolution change takes effect at
 * once.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/Quaternion.h"
#include "platform/Transform.h"
#include "platform/render/Screen.h"

namespace {
// Depths this close to the camera plane would divide by zero.
constexpr float kMinDepth = 1e-7f;
}  // namespace

// A disabled camera counts as none, so callers must handle null even when a tagged object exists.
Camera* Camera::main() {
  GameObject* object = GameObject::MainCamera();
  Camera* camera = object ? object->GetComponent<Camera>() : nullptr;
  return camera && camera->enabled() ? camera : nullptr;
}

// Both ends are kept off the limits: at 0 the half height would be zero and the projection would
// divide by it, and towards 180 the tangent grows without bound.
void Camera::SetFieldOfView(float degrees) { fieldOfView_ = Mathf::Clamp(degrees, 1e-5f, 179.0f); }

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

// With the default 60 degrees, depth 10 gives 10 * tan(30°), about 5.77; an orthographic view
// ignores depth.
float Camera::HalfHeightAt(float depth) const {
  if (orthographic_) return orthographicSize_;
  return depth * std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform& t = transform();
  const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
  float depth = local.z;
  // The sign is kept because a point behind the camera has negative extents, which mirror its x
  // and y. The returned z stays unclamped.
  if (!orthographic_ && std::fabs(depth) < kMinDepth) depth = depth < 0 ? -kMinDepth : kMinDepth;
  const float halfHeight = HalfHeightAt(depth);
  const float halfWidth = halfHeight * aspect();
  return {local.x / halfWidth * 0.5f + 0.5f, local.y / halfHeight * 0.5f + 0.5f, local.z};
}

// In perspective, depth 0 collapses every viewport point onto the camera's position, so callers
// need a non-zero z to tell points apart.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const float halfHeight = HalfHeightAt(viewport.z);
  const float halfWidth = halfHeight * aspect();
  const Vector3 local{(viewport.x * 2 - 1) * halfWidth, (viewport.y * 2 - 1) * halfHeight, viewport.z};
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane_});
  if (orthographic_) return {origin, transform().forward()};
  Vector3 direction = (origin - transform().position()).normalized();
  if (direction == Vector3::zero()) direction = transform().forward();  // near plane at 0
  return {origin, direction};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

// From z = -10 with direction z 0.5, the plane z = 0 is at distance 20.
bool Camera::RaycastPlaneZ(const Ray& ray, float planeZ, Vector3& hit) {
  if (std::fabs(ray.direction.z) < 1e-6f) {
    hit = ray.origin;
    return false;
  }
  const float distance = (planeZ - ray.origin.z) / ray.direction.z;
  hit = ray.GetPoint(distance);
  return distance >= 0;
}

Vector3 Camera::ScreenToWorldPointOnPlane(const Vector3& screen, float planeZ) const {
  const Ray ray = ScreenPointToRay(screen);
  Vector3 hit;
  // The result can be ignored because `hit` is set on every path. False also covers a plane behind
  // the origin, so the parallel case is tested again below with the same threshold.
  RaycastPlaneZ(ray, planeZ, hit);
  if (std::fabs(ray.direction.z) < 1e-6f)
    Log::Warn("Camera: the ray through (", screen.x, ", ", screen.y, ") never meets the plane z = ", planeZ);
  return hit;
}
