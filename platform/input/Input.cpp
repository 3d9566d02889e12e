#include "platform/input/Input.h"

#include <algorithm>
#include <deque>
#include <set>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/TouchEvent.h"

namespace {
struct InputState {
  std::vector<Touch> touches;
  std::deque<TouchEvent> queue;
  Vector2 pointer;
  // A deque: one added while the listeners run leaves those being called in place.
  std::deque<std::function<void()>> listeners;
};
InputState& State() {
  static InputState state;
  return state;
}

Touch* Find(int fingerId) {
  for (Touch& t : State().touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool IsOver(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

void MoveTo(Touch& t, const Vector2& position) {
  if (t.phase == TouchPhase::Began) {  // a touch shows no movement in the frame it begins
    t.position = position;
    return;
  }
  if (position == t.position) return;
  t.deltaPosition += position - t.position;
  t.position = position;
  t.phase = TouchPhase::Moved;
}

// Applies one event; false when the finger cannot show it in this frame.
bool Apply(const TouchEvent& e) {
  Touch* t = Find(e.fingerId);
  switch (e.kind) {
    case TouchEvent::Kind::Press:
      if (!t) {
        State().touches.push_back({e.fingerId, TouchPhase::Began, e.position, Vector2::zero()});
        return true;
      }
      if (IsOver(*t)) return false;  // down again once the end has been seen
      Log::Warn("Touch: finger ", e.fingerId, " is already down");
      return true;
    case TouchEvent::Kind::Move:
      if (t && !IsOver(*t)) MoveTo(*t, e.position);
      return true;
    case TouchEvent::Kind::Release:
    case TouchEvent::Kind::Cancel:
      if (!t || IsOver(*t)) return true;
      if (t->phase == TouchPhase::Began) return false;  // the beginning must be seen first
      if (e.hasPosition) MoveTo(*t, e.position);
      t->phase = e.kind == TouchEvent::Kind::Release ? TouchPhase::Ended : TouchPhase::Canceled;
      return true;
    case TouchEvent::Kind::Pointer:
      State().pointer = e.position;
      return true;
    case TouchEvent::Kind::CancelAll:
      return true;  // expanded by the caller
  }
  return true;
}

// Takes in the events queued since the last frame; those a finger cannot show in this frame
// wait in the queue for the next.
void ApplyQueued(InputState& s);

void UpdateTouches() {
  InputState& s = State();
  std::erase_if(s.touches, IsOver);
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2::zero();
  }

  // Most frames have no event: nothing to take in (and nothing made to find that out).
  if (!s.queue.empty()) ApplyQueued(s);

  if (const Touch* finger0 = Find(0)) s.pointer = finger0->position;
  // Those added by a listener are called from the next frame on.
  const size_t listeners = s.listeners.size();
  for (size_t i = 0; i < listeners; ++i) s.listeners[i]();
}

void ApplyQueued(InputState& s) {
  std::deque<TouchEvent> events;
  events.swap(s.queue);
  std::set<int> waiting;  // fingers with an event put off to the next frame
  for (const TouchEvent& e : events) {
    if (e.kind == TouchEvent::Kind::CancelAll) {
      std::set<int> fingers;
      for (const Touch& t : s.touches)
        if (!IsOver(t)) fingers.insert(t.fingerId);
      for (const TouchEvent& later : s.queue)  // presses already put off
        if (later.kind == TouchEvent::Kind::Press) fingers.insert(later.fingerId);
      for (int finger : fingers) {
        TouchEvent cancel{TouchEvent::Kind::Cancel, finger, {}, false};
        if (waiting.count(finger) || !Apply(cancel)) {
          s.queue.push_back(cancel);
          waiting.insert(finger);
        }
      }
      continue;
    }
    const bool perFinger = e.kind != TouchEvent::Kind::Pointer;
    if (perFinger && (waiting.count(e.fingerId) || !Apply(e))) {
      s.queue.push_back(e);
      waiting.insert(e.fingerId);
    } else if (!perFinger) {
      Apply(e);
    }
  }
}

const bool kRegistered = [] {
  Engine::AddStageHook(FrameStage::Input, UpdateTouches);
  Engine::AddPauseHook([](bool paused) {
    if (paused) Input::CancelAll();
  });
  Engine::AddResetHook([] {
    State().touches.clear();
    State().queue.clear();
    State().pointer = Vector2::zero();
  });
  return true;
}();
}  // namespace

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) {
    Log::Error("Input.GetTouch: no touch ", index, " (", touchCount(), " touches)");
    return Touch{};
  }
  return State().touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return State().touches; }

const Touch* Input::FindTouch(int fingerId) { return Find(fingerId); }

Vector3 Input::mousePosition() { return {State().pointer.x, State().pointer.y, 0}; }

bool Input::GetMouseButton(int button) {
  const Touch* t = button == 0 ? Find(0) : nullptr;
  return t && !IsOver(*t);
}

bool Input::GetMouseButtonDown(int button) {
  const Touch* t = button == 0 ? Find(0) : nullptr;
  return t && t->phase == TouchPhase::Began;
}

bool Input::GetMouseButtonUp(int button) {
  const Touch* t = button == 0 ? Find(0) : nullptr;
  return t && IsOver(*t);
}

void Input::CancelAll() { Queue({TouchEvent::Kind::CancelAll, 0, {}, false}); }

void Input::AddTouchListener(std::function<void()> listener) { State().listeners.push_back(std::move(listener)); }

void Input::Queue(const TouchEvent& event) { State().queue.push_back(event); }

int Input::pendingCount() { return static_cast<int>(State().queue.size()); }
