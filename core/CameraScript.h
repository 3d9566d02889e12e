// The main camera's component: named bools and triggers of its animator (shakes, zooms,
// phases), the hub's zooms by name, and the two routines that keep it ahead of the ship.
#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"
#include "platform/animation/Animator.h"

class GameObject;
class ParticleSystem;
class Ship_Behaviour;
class Transform;

class CameraScript : public Component {
  GAME_COMPONENT(CameraScript)
public:
  // Where the follow routines keep the camera: ahead of the ship along x.
  static constexpr float kFollowAhead = 8.0f;
  static constexpr float kFinalFollowAhead = 3.0f;
  // The camera's parent sits at this depth while following.
  static constexpr float kFollowDepth = -10.0f;
  // The looked-at object's height is divided by this for the camera's height.
  static constexpr float kLookAtDivisor = 1.5f;

  // The object the follow routines move; the camera hangs under it.
  Ref<GameObject> cameraParent;
  // The player's ship; taken from the ship manager when the follow starts without one.
  Ref<Ship_Behaviour> player;
  // Flames shown on the camera at the end of a run.
  Ref<ParticleSystem> flamesOnCamera;
  // The running follow routines (empty while stopped).
  TaskHandle cameraFollowCo;
  TaskHandle cameraFollowFinalCo;
  // The hub view asked for last.
  std::string lastTriggerCall = "Reset";
  Ref<Animator> selfAnim;
  // The follow keeps the camera at this object's height / 1.5 (a boss), when set.
  Ref<Transform> lookAtTransform;
  // The follow's current velocity (x and y used).
  Vector3 refVector;

  void Awake() override;

  void AnimSetBool(const std::string& boolName, bool state);
  void AnimCallTrigger(const std::string& triggerName);
  // The hub's zoom by name: sets the bool `triggerName` unless it was the last one asked for.
  // `shouldReset` has no effect.
  void CallCameraTrigger(const std::string& triggerName, bool shouldReset = false);
  // End of a hub zoom clip: shows what the zoom led to.
  void EndAction(const std::string& endAction);
  // Clears the hub view bools other than `keep` ("Reset", "Zoomarmory", "Zoomweapon"), so that
  // only the view asked for last stays set. Called by the hub view clips as they begin.
  void ClearOtherViews(const std::string& keep);

  // Start or stop the follow routines. A stopped routine started again goes on from where it
  // stopped; starting a running one changes nothing.
  void StartCameraFollow();
  void StopCameraFollow();
  void StartCameraFinalFollow();
  void StopCameraFinalFollow();

  // The follow routines' smoothing time for a ship moving at `shipVelocityX` along x.
  static float FollowSmoothTime(float shipVelocityX);

  Task CameraFollow();
  Task CameraFollowFinal();

private:
  // How far a follow routine has come: its first frame's wait and the ship pick-up happen once.
  enum class FollowStage { NotStarted, WaitingFirstFrame, Following };

  Task Follow(bool final);
  void TakePlayer();
  // One move of the camera's parent toward its target, by one physics step.
  void FollowStep(bool final);

  FollowStage followStage_ = FollowStage::NotStarted;
  FollowStage finalFollowStage_ = FollowStage::NotStarted;
};
