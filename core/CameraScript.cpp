/*
 * Drives the main camera in two ways: by setting named parameters on its animator, and by moving
 * its parent object after the player's ship. For hub views, CallCameraTrigger records the view
 * asked for, and ClearOtherViews and EndAction are then called from the clips, the latter opening
 * the matching screen. For the follow, each start method launches a task that moves the parent
 * once per physics step until it is stopped. The normal and final follows keep separate progress
 * but share the player reference and the smoothing velocity.
 */
#include "core/CameraScript.h"

#include "combat/SpaceShipManager.h"
#include "combat/Ship_Behaviour.h"
#include "hub/IdleGameManager.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/Operations.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/physics/Rigidbody2D.h"

// Called by the camera's animation clips.
GAME_OPERATION(CameraScript, StartCameraFollow);
GAME_OPERATION(CameraScript, StopCameraFollow);
GAME_OPERATION(CameraScript, StartCameraFinalFollow);
GAME_OPERATION(CameraScript, StopCameraFinalFollow);
GAME_OPERATION(CameraScript, EndAction);
GAME_OPERATION(CameraScript, ClearOtherViews);

namespace {
const char* const kHubViews[] = {"Reset", "Zoomarmory", "Zoomweapon"};
}  // namespace

void CameraScript::Awake() { selfAnim = GetComponent<Animator>(); }

void CameraScript::AnimSetBool(const std::string& boolName, bool state) {
  if (Animator* animator = selfAnim.get()) animator->SetBool(boolName, state);
  else Log::Warn("camera on '", name(), "' has no animator for bool '", boolName, "'");
}

void CameraScript::AnimCallTrigger(const std::string& triggerName) {
  if (Animator* animator = selfAnim.get()) animator->SetTrigger(triggerName);
  else Log::Warn("camera on '", name(), "' has no animator for trigger '", triggerName, "'");
}

void CameraScript::CallCameraTrigger(const std::string& triggerName, bool /*shouldReset*/) {
  if (triggerName == lastTriggerCall) return;
  Animator* animator = selfAnim.get();
  if (!animator) return;
  // Recorded only once an animator is found, so a request made without one can be repeated later.
  // EndAction compares against this name.
  lastTriggerCall = triggerName;
  animator->SetBool(triggerName, true);
}

void CameraScript::EndAction(const std::string& endAction) {
  if (!IdleGameManager::instance || endAction.empty()) return;
  // A clip's end counts only if its view is still the last one asked for. If "Reset" was requested
  // while "Zoomarmory" was playing, the armory's end opens nothing.
  const bool weapon = endAction == "Zoomweapon" && lastTriggerCall == "Zoomweapon";
  const bool armory = endAction == "Zoomarmory" && lastTriggerCall == "Zoomarmory";
  if (!weapon && !armory) return;
  UIManager* ui = UIManager::instance.get();
  if (!ui) {
    Log::Error("camera zoom '", endAction, "' ended without the hub's interface");
    return;
  }
  if (weapon) ui->WeaponSelectionInterfaceDisplay();
  else ui->OnClickSkinMenu(0);
}

void CameraScript::ClearOtherViews(const std::string& keep) {
  Animator* animator = selfAnim.get();
  if (!animator) return;
  for (const char* view : kHubViews)
    if (keep != view && animator->HasParameter(view)) animator->SetBool(view, false);
}

// --- follow -----------------------------------------------------------------

void CameraScript::StartCameraFollow() {
  // A second task would move the same parent twice per physics step.
  if (cameraFollowCo.Running()) return;
  cameraFollowCo = StartTask(CameraFollow());
}

void CameraScript::StopCameraFollow() {
  StopTask(cameraFollowCo);
  cameraFollowCo = {};
}

void CameraScript::StartCameraFinalFollow() {
  if (cameraFollowFinalCo.Running()) return;
  cameraFollowFinalCo = StartTask(CameraFollowFinal());
}

void CameraScript::StopCameraFinalFollow() {
  StopTask(cameraFollowFinalCo);
  cameraFollowFinalCo = {};
}

// Smoothing time shrinks as speed grows, so the camera keeps up with a faster ship: 0.1 s at speed
// 10, 0.05 s at 20.
float CameraScript::FollowSmoothTime(float shipVelocityX) { return 0.1f / (shipVelocityX / 10.0f); }

Task CameraScript::CameraFollow() { return Follow(false); }
Task CameraScript::CameraFollowFinal() { return Follow(true); }

Task CameraScript::Follow(bool final) {
  // Held by reference to the member, so progress outlives a stopped task. A restart while
  // Following goes straight to the loop; a stop during the first-frame wait resumes at the ship
  // pick-up without waiting again.
  FollowStage& stage = final ? finalFollowStage_ : followStage_;
  if (stage == FollowStage::NotStarted) {
    stage = FollowStage::WaitingFirstFrame;
    co_await NextFrame();
  }
  if (stage == FollowStage::WaitingFirstFrame) {
    if (!player) TakePlayer();
    stage = FollowStage::Following;
  }
  for (;;) {
    FollowStep(final);
    co_await WaitPhysicsStep();
  }
}

void CameraScript::TakePlayer() {
  if (SpaceShipManager* manager = SpaceShipManager::instance.get()) player = manager->spaceShipInstance;
}

void CameraScript::FollowStep(bool final) {
  if (!player) TakePlayer();  // the ship may be built after the follow began
  Ship_Behaviour* ship = player.get();
  GameObject* parent = cameraParent.get();
  if (!ship || !parent) return;

  Rigidbody2D* body = ship->selfrb2d.get();
  if (!body) body = ship->GetComponent<Rigidbody2D>();
  const float velocityX = body ? body->velocity().x : 0.0f;
  const float smoothTime = FollowSmoothTime(velocityX);

  const Vector3 shipPosition = ship->transform().position();
  // With the ship at x 20, the normal follow aims at 28 and the final one at 23.
  const float targetX = shipPosition.x + (final ? kFinalFollowAhead : kFollowAhead);
  float targetY = 0;
  // The final follow ignores the looked-at object and returns to height 0. In the normal follow,
  // an object at height 3 gives a target of 2.
  if (!final)
    if (Transform* lookAt = lookAtTransform.get()) targetY = lookAt->position().y / kLookAtDivisor;

  // The fixed step matches the physics-step wait in Follow; change both together or the smoothing
  // will run at the wrong speed.
  const float step = Time::fixedDeltaTime();
  Transform& parentTransform = parent->transform();
  const Vector3 current = parentTransform.position();
  // refVector carries the velocity from one step to the next. Because both follows use it,
  // switching from one to the other continues the current motion without a jolt.
  const float x = Mathf::SmoothDamp(current.x, targetX, refVector.x, smoothTime, Mathf::Infinity, step);
  const float y = Mathf::SmoothDamp(current.y, targetY, refVector.y, smoothTime, Mathf::Infinity, step);
  parentTransform.SetPosition({x, y, kFollowDepth});
}
