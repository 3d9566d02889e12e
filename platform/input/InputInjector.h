// Feeds finger events to the touch input, for tests and for the front end. Events are taken
// in at the start of the next frame, in order; one a finger cannot show in that frame (a
// release in the frame it went down) waits for the frame after, with what follows it.
#pragma once
#include "platform/Vector2.h"

class InputInjector {
public:
  // A finger goes down. A finger that is already down prints a diagnostic and is ignored.
  static void Press(int fingerId, const Vector2& position);
  // A finger that is down moves; a finger that is not down is ignored.
  static void Move(int fingerId, const Vector2& position);
  // A finger comes up where it is, or after moving to `position`.
  static void Release(int fingerId);
  static void Release(int fingerId, const Vector2& position);
  // Moves the pointer without touching (a hovering mouse).
  static void SetPointer(const Vector2& position);
  // Events not yet taken in.
  static int pendingCount();
};
