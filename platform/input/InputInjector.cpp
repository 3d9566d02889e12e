/*
 * Turns each call into one event at the end of Input's queue, so touches stay unchanged until the
 * next update.
 */
#include "platform/input/InputInjector.h"

#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/input/TouchEvent.h"

namespace {
// A default Touch has id -1, so negative ids are logged and never queued.
bool ValidFinger(int fingerId) {
  if (fingerId >= 0) return true;
  Log::Error("Touch: refused finger id ", fingerId);
  return false;
}
}  // namespace

void InputInjector::Press(int fingerId, const Vector2& position) {
  if (ValidFinger(fingerId)) Input::Queue({TouchEvent::Kind::Press, fingerId, position, true});
}

void InputInjector::Move(int fingerId, const Vector2& position) {
  if (ValidFinger(fingerId)) Input::Queue({TouchEvent::Kind::Move, fingerId, position, true});
}

// With hasPosition false, the touch ends where it is and the empty position is ignored.
void InputInjector::Release(int fingerId) {
  if (ValidFinger(fingerId)) Input::Queue({TouchEvent::Kind::Release, fingerId, {}, false});
}

void InputInjector::Release(int fingerId, const Vector2& position) {
  if (ValidFinger(fingerId)) Input::Queue({TouchEvent::Kind::Release, fingerId, position, true});
}

// Needs no finger check; a current touch of finger 0 overrides this position in the same update.
void InputInjector::SetPointer(const Vector2& position) {
  Input::Queue({TouchEvent::Kind::Pointer, 0, position, true});
}

int InputInjector::pendingCount() { return Input::pendingCount(); }
