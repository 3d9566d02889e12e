// The touches of the current frame, in the platform's order (the order the fingers went
// down), and the pointer. Updated once at the start of each frame from injected events:
// a finger is Began in exactly one frame and Ended (or Canceled) in exactly one frame.
#pragma once
#include <functional>
#include <vector>

#include "platform/Vector3.h"
#include "platform/input/Touch.h"

struct TouchEvent;

class Input {
public:
  static int touchCount();
  // An index out of range prints a diagnostic and gives a touch with finger id -1, Canceled.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  // This frame's touch of a finger, or null.
  static const Touch* FindTouch(int fingerId);

  // The pointer's screen position (z 0): it follows finger 0, as the front end maps the mouse.
  static Vector3 mousePosition();
  // Button 0 is finger 0: held, gone down this frame, come up this frame. Other buttons: false.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  // On focus loss or pause: in the next frame every finger still down is Canceled (seen once),
  // then gone. Engine::SetPaused(true) calls it.
  static void CancelAll();

  // Called each frame right after the touches are updated (the interface's taps use it).
  static void AddTouchListener(std::function<void()> listener);

private:
  friend class InputInjector;
  static void Queue(const TouchEvent& event);
  static int pendingCount();
};
