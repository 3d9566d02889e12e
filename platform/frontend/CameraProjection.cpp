/*
 * Turns world points into pixels from a snapshot of the camera that Setup takes. Project and
 * PixelsPerUnit read only that copy, so a camera moved later needs Setup again.
 */
#include "platform/frontend/CameraProjection.h"

#include <cmath>

#include "platform/Mathf.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"

bool CameraProjection::Setup(const Camera* camera, int screenWidth, int screenHeight) {
  if (!camera) return false;
  position = camera->transform().position();
  inverseRotation = Quaternion::Inverse(camera->transform().rotation());
  tanHalfFov = std::tan(camera->fieldOfView() * 0.5f * Mathf::Deg2Rad);
  orthographic = camera->orthographic();
  orthoSize = camera->orthographicSize();
  nearPlane = camera->nearClipPlane();
  farPlane = camera->farClipPlane();
  width = static_cast<float>(screenWidth);
  height = static_cast<float>(screenHeight);
  return true;
}

bool CameraProjection::Project(const Vector3& world, Vector2& screen, float& depth) const {
  const Vector3 local = inverseRotation * (world - position);
  depth = local.z;
  // On this failure depth is set but screen is left untouched.
  if (!orthographic && depth < nearPlane) return false;
  const float halfHeight = orthographic ? orthoSize : depth * tanHalfFov;
  const float halfWidth = halfHeight * width / height;
  // In perspective with tanHalfFov 0.5 and height 600, local.y 2.5 at depth 10 is half of
  // halfHeight 5 and lands at 450.
  screen = {(local.x / halfWidth * 0.5f + 0.5f) * width, (local.y / halfHeight * 0.5f + 0.5f) * height};
  return true;
}

float CameraProjection::PixelsPerUnit(float depth) const {
  const float halfHeight = orthographic ? orthoSize : depth * tanHalfFov;
  // A perspective depth of zero gives 0 here instead of a division by zero.
  return halfHeight > 0 ? height * 0.5f / halfHeight : 0;
}
