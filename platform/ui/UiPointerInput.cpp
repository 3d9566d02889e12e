#include "platform/ui/UiPointerInput.h"

#include <map>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"

namespace {
// The control each finger went down on, and where it went down.
struct PressStart {
  Ref<Selectable> control;
  Vector2 position;
};
std::map<int, PressStart>& Pressed() {
  static std::map<int, PressStart> pressed;
  return pressed;
}

const bool kRegistered = [] {
  Input::AddTouchListener(UiPointerInput::Process);
  Engine::AddResetHook([] { Pressed().clear(); });
  return true;
}();

// The control that handles a tap on the topmost widget under the point: the first control on
// that widget or above it.
Selectable* ControlUnder(const Vector2& point) {
  for (GameObject* o = EventSystem::RaycastTop(point); o; o = o->parent())
    if (Selectable* control = o->GetComponent<Selectable>()) return control;
  return nullptr;
}
}  // namespace

void UiPointerInput::Process() {
  auto& pressed = Pressed();
  if (!EventSystem::pointerClicks()) {
    pressed.clear();
    return;
  }
  const std::vector<Touch>& current = Input::touches();
  if (current.empty()) return;  // most frames: no finger, nothing to press or cancel
  // Copy: a press may run anything, touch injection included. Kept from frame to frame, so a
  // frame with fingers down allocates nothing.
  static std::vector<Touch> touches;
  touches.assign(current.begin(), current.end());
  for (const Touch& touch : touches) {
    switch (touch.phase) {
      case TouchPhase::Began:
        if (Selectable* control = ControlUnder(touch.position))
          pressed[touch.fingerId] = PressStart{control, touch.position};
        else
          pressed.erase(touch.fingerId);
        break;
      case TouchPhase::Moved: {
        // A finger that travels past the threshold is dragging (a list, the map): its press
        // is cancelled, wherever it comes up.
        const auto it = pressed.find(touch.fingerId);
        if (it != pressed.end() && (touch.position - it->second.position).magnitude() > EventSystem::pixelDragThreshold())
          pressed.erase(it);
        break;
      }
      case TouchPhase::Ended: {
        const auto it = pressed.find(touch.fingerId);
        if (it == pressed.end()) break;
        if ((touch.position - it->second.position).magnitude() > EventSystem::pixelDragThreshold()) {
          pressed.erase(it);
          break;
        }
        const Ref<Selectable> control = it->second.control;
        pressed.erase(it);
        if (control && ControlUnder(touch.position) == control.get()) control->Press();
        break;
      }
      case TouchPhase::Canceled:
        pressed.erase(touch.fingerId);
        break;
      default:
        break;
    }
  }
}
