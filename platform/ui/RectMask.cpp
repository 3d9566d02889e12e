/*
 * Gives a mask's bounds on the screen, and tests a point against the enabled masks up the
 * hierarchy, where one miss hides it.
 */
#include "platform/ui/RectMask.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

void RectMask::ScreenBounds(Vector2& min, Vector2& max) const {
  const RectTransform* rect = GetComponent<RectTransform>();
  if (!rect) {
    min = max = Vector2(0, 0);
    return;
  }
  Vector3 corners[4];
  rect->GetWorldCorners(corners);
  // Starts from a real corner, since starting from zero would stretch the bounds to the origin.
  min = max = Vector2(corners[0].x, corners[0].y);
  for (const Vector3& c : corners) {
    min = Vector2(std::min(min.x, c.x), std::min(min.y, c.y));
    max = Vector2(std::max(max.x, c.x), std::max(max.y, c.y));
  }
}

bool RectMask::PointVisible(const GameObject& object, const Vector2& screenPoint, bool includeSelf) {
  for (const GameObject* o = includeSelf ? &object : object.parent(); o; o = o->parent()) {
    const RectMask* mask = o->GetComponent<RectMask>();
    if (!mask || !mask->enabled()) continue;
    const RectTransform* rect = o->GetComponent<RectTransform>();
    // A mask without a RectTransform hides nothing here.
    if (rect && !rect->ContainsWorldPoint(screenPoint)) return false;
  }
  return true;
}
