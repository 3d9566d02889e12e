/*
 * Keeps a list of enabled attachments and moves those that follow a panel to a world point seen at
 * the panel's screen position. OnEnable() and OnDisable() maintain the list, which PlaceAll()
 * walks.
 */
#include "platform/render/OverlayAttachment.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace {
// Enabled attachments only: each removes itself when disabled, deactivated or destroyed.
std::vector<OverlayAttachment*>& Registry() {
  static std::vector<OverlayAttachment*> list;
  return list;
}
// Runs during static initialisation; the list is created on first use, so the hook can rely on it.
const bool kReset = [] {
  Engine::AddResetHook([] { Registry().clear(); });
  return true;
}();
}  // namespace

const std::vector<OverlayAttachment*>& OverlayAttachment::All() { return Registry(); }

void OverlayAttachment::OnEnable() { Registry().push_back(this); }

void OverlayAttachment::OnDisable() { std::erase(Registry(), this); }

void OverlayAttachment::Place() {
  const GameObject* widget = panel.get();
  const Camera* camera = Camera::main();
  if (!followPanel || !widget || !camera) return;
  // Under a root overlay canvas world units are screen pixels.
  const Vector3 screen = widget->transform().position();
  // The depth is added along world z: a camera at z = -10 with depth 3 gives the plane z = -7.
  const float plane = camera->transform().position().z + depthFromCamera;
  transform().SetPosition(camera->ScreenToWorldPointOnPlane({screen.x, screen.y, 0}, plane) + offset);
}

bool OverlayAttachment::PanelShown() const {
  const GameObject* widget = panel.get();
  return widget && Canvas::IsVisible(*widget);
}

Canvas* OverlayAttachment::PassCanvas() const {
  const GameObject* widget = panel.get();
  if (!widget) return nullptr;
  Canvas* canvas = widget->GetComponentInParent<Canvas>();
  return canvas ? canvas->rootCanvas() : nullptr;
}

void OverlayAttachment::PlaceAll() {
  // This walks the live list, so nothing reached from Place() may enable or disable an attachment.
  for (OverlayAttachment* attachment : Registry()) attachment->Place();
}
