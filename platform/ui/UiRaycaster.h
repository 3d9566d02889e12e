// Finds the widgets under a screen point: walks the shown overlay canvases in draw order and
// tests the rectangles of touch-catching widgets (raycast-target graphics, and controls that
// have no graphic of their own).
#pragma once
#include <vector>

#include "platform/Vector2.h"

class GameObject;

class UiRaycaster {
public:
  // Topmost first: later canvases (by sorting order) over earlier ones, later siblings and
  // children over what comes before them.
  static std::vector<GameObject*> Raycast(const Vector2& screenPoint);
  // The first of Raycast's hits (null when there is none), found by walking the interface the
  // other way round, last drawn first, and stopping at it: a tap asks only which widget is on
  // top, and the widgets drawn under it are never looked at.
  static GameObject* RaycastTop(const Vector2& screenPoint);
};
