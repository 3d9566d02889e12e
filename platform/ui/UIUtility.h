// Geometry between the world and the interface: where a world point shows on a canvas.
#pragma once
#include "platform/Vector2.h"
#include "platform/Vector3.h"

class Camera;
class RectTransform;

class UIUtility {
public:
  // The world point's place on the canvas, measured from the canvas's centre in canvas units:
  // the camera's viewport point (0 to 1 across the screen) times the canvas's size, less half
  // that size. The point at the centre of the view maps to (0, 0).
  static Vector2 WorldToCanvasPosition(const Camera& camera, const RectTransform& canvas, const Vector3& world);
};
