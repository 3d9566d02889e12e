// The view onto the play field: a perspective (or orthographic) camera and the conversions
// between screen pixels, viewport fractions, world points and world rays.
#pragma once
#include "platform/Component.h"
#include "platform/Vector3.h"
#include "platform/physics/Ray.h"

// Screen points are pixels from the bottom-left corner; viewport points run 0 to 1 across the
// screen. In both, z is the depth along the camera's forward axis, in world units.
class Camera : public Component {
  GAME_COMPONENT(Camera)
public:
  // The camera on the active object tagged "MainCamera", or null.
  static Camera* main();

  // Vertical field of view in degrees, kept within (0, 179].
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  float nearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
  float farClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  // Half the view's height in world units, for an orthographic camera.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }

  // The camera draws the whole screen.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

  // From the near plane through the point, direction normalised (z of the point ignored).
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;

  // Where the ray through a screen point meets the world plane of constant z. A ray parallel
  // to that plane meets it nowhere: a diagnostic, and the ray's origin.
  Vector3 ScreenToWorldPointOnPlane(const Vector3& screen, float planeZ) const;
  // The point where `ray` meets the plane of constant z; false when parallel to it or when the
  // plane lies behind the ray's origin (`hit` is still the line's meeting point then).
  static bool RaycastPlaneZ(const Ray& ray, float planeZ, Vector3& hit);

private:
  // Half extents of the view at a depth along the forward axis.
  float HalfHeightAt(float depth) const;

  float fieldOfView_ = 60;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000;
  bool orthographic_ = false;
  float orthographicSize_ = 5;
};
