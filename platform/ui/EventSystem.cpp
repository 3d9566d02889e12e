/*
 * Holds the selected control, the tap switch and the drag threshold in one state that the static
 * methods share. Questions about a screen point go to UiRaycaster; the finger and pointer forms
 * only find a position and pass it to the point form.
 */
#include "platform/ui/EventSystem.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/input/Input.h"
#include "platform/ui/UiRaycaster.h"

namespace {
struct EventSystemState {
  Ref<GameObject> selected;
  bool pointerClicks = true;
  float dragThreshold = EventSystem::kDefaultDragThreshold;
};
EventSystemState& State() {
  static EventSystemState state;
  return state;
}

const bool kRegistered = [] {
  // Assigning a fresh state drops the selection and restores both settings together, so a field
  // added to the struct is reset as well.
  Engine::AddResetHook([] { State() = EventSystemState{}; });
  return true;
}();
}  // namespace

GameObject* EventSystem::currentSelectedGameObject() { return State().selected.get(); }
void EventSystem::SetSelectedGameObject(GameObject* object) { State().selected = object; }

std::vector<GameObject*> EventSystem::RaycastAll(const Vector2& screenPoint) { return UiRaycaster::Raycast(screenPoint); }

GameObject* EventSystem::RaycastTop(const Vector2& screenPoint) { return UiRaycaster::RaycastTop(screenPoint); }

bool EventSystem::IsPointerOverGameObject(const Vector2& screenPoint) { return RaycastTop(screenPoint) != nullptr; }

bool EventSystem::IsPointerOverGameObject(int fingerId) {
  const Touch* touch = Input::FindTouch(fingerId);
  // A finger that is not found answers false before its position is read.
  return touch && IsPointerOverGameObject(touch->position);
}

bool EventSystem::IsPointerOverGameObject() {
  const Vector3 pointer = Input::mousePosition();
  return IsPointerOverGameObject(Vector2{pointer.x, pointer.y});
}

bool EventSystem::pointerClicks() { return State().pointerClicks; }
void EventSystem::SetPointerClicks(bool on) { State().pointerClicks = on; }

float EventSystem::pixelDragThreshold() { return State().dragThreshold; }
// A negative threshold is kept as 0.
void EventSystem::SetPixelDragThreshold(float pixels) { State().dragThreshold = pixels < 0 ? 0 : pixels; }
