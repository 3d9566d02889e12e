/*
 * Builds a two-level rig, a parent at the follow depth with the tagged camera under it, and
 * returns the child, not the rig.
 */
#include "content/CameraContent.h"

#include "core/CameraScript.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/render/Camera.h"

GameObject* CameraContent::AddMainCamera() {
  GameObject* rig = GameObject::Create(kCameraParent);
  rig->transform().SetPosition({0, 0, CameraScript::kFollowDepth});
  // The clips own the camera's local position under the rig.
  GameObject* camera = GameObject::Create("Main Camera", rig);
  camera->SetTag("MainCamera");
  camera->AddComponent<Camera>();
  auto* animator = camera->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(AnimationLibrary::GetController("MainCamera"));
  auto* script = camera->AddComponent<CameraScript>();
  // The script needs the rig itself, because the clips overwrite the camera's own local position.
  script->cameraParent = rig;
  return camera;
}
