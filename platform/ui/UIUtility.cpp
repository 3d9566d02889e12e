/*
 * Maps a world point through the camera's viewport to centred canvas coordinates.
 */
#include "platform/ui/UIUtility.h"

#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

Vector2 UIUtility::WorldToCanvasPosition(const Camera& camera, const RectTransform& canvas, const Vector3& world) {
  const Vector3 viewport = camera.WorldToViewportPoint(world);
  const Vector2 size = canvas.rect().size();
  // On a canvas 800 wide, viewport x 0.75 gives 600 - 400 = 200.
  return {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f};
}
