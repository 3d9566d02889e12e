// A finger event waiting for the next touch update, as the injector queues it.
#pragma once
#include "platform/Vector2.h"

struct TouchEvent {
  enum class Kind { Press, Move, Release, Cancel, CancelAll, Pointer };
  Kind kind = Kind::Press;
  int fingerId = 0;
  Vector2 position;
  bool hasPosition = false;
};
