// The interface's shared state: the currently selected control (set when a control is
// pressed, before its calls run) and whether a screen point lies over a control.
#pragma once
#include <vector>

#include "platform/Vector2.h"

class GameObject;

class EventSystem {
public:
  // Null when nothing is selected or the selected object is gone.
  static GameObject* currentSelectedGameObject();
  static void SetSelectedGameObject(GameObject* object);

  // Whether a screen point (pixels) is over a touch-catching widget of a shown overlay canvas.
  static bool IsPointerOverGameObject(const Vector2& screenPoint);
  // The same for a finger that is down (false when it is not).
  static bool IsPointerOverGameObject(int fingerId);
  // The same for the pointer (Input::mousePosition).
  static bool IsPointerOverGameObject();

  // The touch-catching widgets under a screen point, the one drawn on top first.
  static std::vector<GameObject*> RaycastAll(const Vector2& screenPoint);
  // The first of them (the widget a tap there reaches), null when there is none.
  static GameObject* RaycastTop(const Vector2& screenPoint);

  // Whether taps on the screen press the controls under them (on unless switched off).
  static bool pointerClicks();
  static void SetPointerClicks(bool on);

  // Screen pixels a finger may travel between down and up and still press: farther, it drags.
  static float pixelDragThreshold();
  static void SetPixelDragThreshold(float pixels);
  static constexpr float kDefaultDragThreshold = 24;
};
