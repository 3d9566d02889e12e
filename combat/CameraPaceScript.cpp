/*
 * Passes the camera's x change on to the object each late frame; the first frame after enabling
 * only records the camera, so a re-enabled object does not jump by an old difference.
 */
#include "combat/CameraPaceScript.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"

void CameraPaceScript::OnEnable() { seen_ = false; }

void CameraPaceScript::LateUpdate() {
  GameObject* camera = GameObject::MainCamera();
  if (!camera) return;
  const float cameraX = camera->transform().position().x;
  if (seen_) {
    Vector3 at = transform().position();
    at.x += cameraX - lastCameraX_;
    transform().SetPosition(at);
  }
  lastCameraX_ = cameraX;
  seen_ = true;
}
