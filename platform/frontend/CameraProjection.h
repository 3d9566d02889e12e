// The main camera's projection taken once per frame: world points to game-screen pixels
// (bottom-left origin) with their depth, as Camera::WorldToScreenPoint computes them.
#pragma once
#include "platform/Quaternion.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

class Camera;

struct CameraProjection {
  // False (and nothing drawn) without a camera.
  bool Setup(const Camera* camera, int screenWidth, int screenHeight);
  // False for a point behind the near plane.
  bool Project(const Vector3& world, Vector2& screen, float& depth) const;
  // Game pixels per world unit at a depth, for widths of lines and particles.
  float PixelsPerUnit(float depth) const;

  Vector3 position;
  Quaternion inverseRotation = Quaternion::identity();
  float tanHalfFov = 0.577f;
  float orthoSize = 5;
  bool orthographic = false;
  float nearPlane = 0.3f, farPlane = 1000;
  float width = 1, height = 1;
};
