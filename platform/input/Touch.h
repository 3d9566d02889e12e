// One finger on the screen in the current frame: its id, what it did since the last frame,
// where it is (pixels from the bottom-left corner) and how far it moved since the last frame.
#pragma once
#include "platform/Vector2.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;
  TouchPhase phase = TouchPhase::Canceled;
  Vector2 position;
  Vector2 deltaPosition;
};
