/*
 * Turns touches into aimed volleys and keeps the run's phase and game speed in step with them. A
 * new finger either collects a pickup or starts an aim task that slows time and probes under the
 * finger; Release then moves the picked enemies from MouseCursor's working list to its shoot list.
 * SelectShootTarget, ShootTarget and TimerSwitchTarget hand over to each other, one entry at a
 * time, until none is left and EndShootPhase puts turrets, ship and display back. selectPhase and
 * shootPhase are separate flags, so a new aim can begin while an earlier volley still fires.
 */
#include "run/ArcadeGameManager.h"

#include <algorithm>

#include "combat/Garbage_Stat.h"
#include "combat/MouseCursor.h"
#include "combat/WeaponFlak.h"
#include "combat/Player_Stat.h"
#include "combat/Ship_Behaviour.h"
#include "combat/SpaceShipManager.h"
#include "combat/TargetScript.h"
#include "combat/TurretScript.h"
#include "core/AudioManager.h"
#include "core/CameraScript.h"
#include "core/SavableManager.h"
#include "core/TreeConverter.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/Singleton.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "run/ActionTracker.h"
#include "run/ArcadeUIManager.h"
#include "run/IngameLoots.h"

GAME_OPERATION(ArcadeGameManager, PausePhase);
GAME_OPERATION(ArcadeGameManager, ResumePhase);
GAME_OPERATION(ArcadeGameManager, GamePhaseSelect);

namespace {

// Registered during static initialisation; the returned true only gives the constant a value. The
// hook is needed because these statics outlive a single controller object.
const bool kResets = [] {
  Engine::AddResetHook([] {
    ArcadeGameManager::screenDPIMultiplicator = 1;
    ArcadeGameManager::chestLootArray = {-1, -1, -1, -1, -1};
    MouseCursor::shouldSelect = false;
    MouseCursor::currentFingerID = 0;
  });
  return true;
}();

// Null when the manager is missing or holds no ship, so callers test the result at every use.
Player_Stat* PlayerShip() {
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  return ships ? ships->spaceShipInstance.get() : nullptr;
}

CameraScript* MainCameraScript() {
  GameObject* camera = GameObject::MainCamera();
  return camera ? camera->GetComponent<CameraScript>() : nullptr;
}

ArcadeUIManager* Display() { return ArcadeUIManager::instance.get(); }

void PhaseIndicator(int phase) {
  if (ArcadeUIManager* display = Display()) display->SwitchPhaseIndicator(phase);
}

template <class F>
void ForEachTurret(F&& f) {
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  if (!ships) return;
  // By index: the orders never rebuild the turrets, but nothing is assumed of the list.
  for (size_t i = 0; i < ships->turretList.size(); ++i)
    if (TurretScript* turret = ships->turretList[i].get()) f(*turret);
}

}  // namespace

// --- start ------------------------------------------------------------------------------------

void ArcadeGameManager::Awake() { ClaimSingleton(instance, this); }

float ArcadeGameManager::DpiMultiplier(float dpi) {
  // The negated comparison also catches NaN, which clamp would let through, and keeps zero out of
  // the division below.
  if (!(dpi > 0)) return 2.0f;  // an unknown density is treated as the lowest
  // 401 dpi gives 1, 160 dpi gives about 2.5 and is held to 2, and 800 dpi gives about 0.5 and is
  // raised to 0.6.
  return std::clamp(401.0f / dpi, 0.6f, 2.0f);
}

void ArcadeGameManager::Start() {
  // Works through the singleton rather than this, so the start values land on the controller that
  // holds it, whichever copy runs Start.
  ArcadeGameManager* self = instance.get();
  if (!self) return;
  self->clickToIncrease = 0;
  self->gamePhase = 0;
  TreeConverter* talents = TreeConverter::instance.get();
  // Without the talent statistics the gauge keeps the maximum it already has, which later serves
  // as a divisor.
  self->SpecialGaugeMax = talents ? talents->specialReload : self->SpecialGaugeMax;
  self->hasCheckedContinue = false;
  chestLootArray = {-1, -1, -1, -1, -1};
  self->CheckClover();
  self->CheckLife();
  self->startTime_ = Time::timePrecise();
  if (ArcadeUIManager* display = Display()) display->BindControls(self->gameObject());
  screenDPIMultiplicator = DpiMultiplier(Screen::dpi());
}

void ArcadeGameManager::OnDestroy() {
  // A duplicate that destroys itself while another controller is registered must not wipe the
  // lists of the run in progress.
  if (instance.get() == this || !instance) {
    TargetScript::ForgetAllLists();
    WeaponFlak::ForgetRun();
  }
}

// --- the touch loop -----------------------------------------------------------------------------

void ArcadeGameManager::Update() {
  if (Input::touchCount() == 0 || gamePhase != 1) return;
  // Touches change only at the next frame's input stage, so the list is walked as it is.
  for (const Touch& touch : Input::touches())
    if (touch.phase == TouchPhase::Began) HandleBeganTouch(touch.fingerId, touch.position);
}

void ArcadeGameManager::HandleBeganTouch(int fingerId, const Vector2& position) {
  // Tested for each touch, because Update checks the phase just once before its loop.
  if (gamePhase != 1) return;
  if (Camera* camera = Camera::main()) {
    const Ray ray = camera->ScreenPointToRay(Vector3(position.x, position.y, 0));
    const int mask = contactFilter.useLayerMask ? contactFilter.layerMask : Physics2D::AllLayers;
    touchHit_[0] = RaycastHit2D{};
    // Pickups are tried before the interface and aim checks below, so one can be collected under
    // an interface element or by a second finger during an aim. The buffer takes a single hit, so
    // nothing else along the ray is looked at.
    if (Physics2D::GetRayIntersection(ray, kTouchDistance, mask, touchHit_.data(), 1) > 0) {
      Collider2D* collider = touchHit_[0].collider.get();
      // Only a pickup is collected; anything else on the layer is no pickup. Debris is one:
      // each touch absorbs a share of it.
      if (IngameLoots* loot = collider ? collider->gameObject()->GetComponent<IngameLoots>() : nullptr) {
        loot->CallLoot();
        return;
      }
      if (Garbage_Stat* debris = collider ? collider->gameObject()->GetComponent<Garbage_Stat>() : nullptr) {
        debris->TouchAbsorb();
        return;
      }
    }
  }
  // A touch on the interface belongs to the interface, and while one finger aims a further finger
  // cannot start a second aim.
  if (EventSystem::IsPointerOverGameObject(fingerId) || selectPhase) return;
  StartShootPhase(fingerId);
}

void ArcadeGameManager::StartShootPhase(int touchID) {
  if (gamePhase != 1) return;
  SetCameraBool("AimPhase", true);
  // A fifth of normal speed with half the usual 0.02 step; Release restores the normal pair.
  Time::SetTimeScaleAndStep(0.2f, 0.01f);
  // Emptying the shoot list lets a volley still firing finish its current target and then find no
  // next one, unless this aim is released first with new picks.
  if (MouseCursor* picker = MouseCursor::instance.get()) picker->enemyTargetedList.clear();
  // Started by name so that EndAim can stop it.
  StartTask("PlayerSelectTarget", PlayerSelectTarget(touchID));
}

Task ArcadeGameManager::PlayerSelectTarget(int touchID) {
  selectPhase = true;
  MouseCursor::shouldSelect = true;
  SetLookAt(nullptr);
  PhaseIndicator(1);
  MouseCursor::currentFingerID = touchID;
  co_await NextFrame();

  for (;;) {
    const Touch* touch = Input::FindTouch(touchID);
    // A finger gone from the list without an end (a mouse released outside the window)
    // counts as cancelled, so the aim is always released.
    if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) break;
    // Halfway back along this frame's move, then where the finger is. A finger that has not
    // moved is probed once, unless that probe picked: a probe that changed nothing would meet
    // the same collider again.
    const Vector2 position = touch->position;
    // A finger now at x 100 that moved 20 in this frame is probed at 90 and then at 100, which
    // narrows the gap a fast drag leaves between frames.
    const Vector2 halfway = position - touch->deltaPosition * 0.5f;
    if (MouseCursor::SendTargetRay(halfway) || !(halfway == position)) MouseCursor::SendTargetRay(position);
    co_await NextFrame();
  }
  Release();
}

void ArcadeGameManager::EndAim() {
  if (!selectPhase) return;
  // The stopped task never reaches its own Release, so it is called here. Left running, the task
  // would keep probing and release a second time when the finger lifts.
  StopTask("PlayerSelectTarget");
  Release();
}

void ArcadeGameManager::Release() {
  // In phase 5 the pause has stopped time; restoring the speed here would run the game behind the
  // pause screen. ResumePhase restores it instead.
  if (gamePhase != 5) Time::SetTimeScaleAndStep(1.0f, 0.02f);
  selectPhase = false;
  MouseCursor::shouldSelect = false;
  MouseCursor* picker = MouseCursor::instance.get();
  if (picker) picker->lastColliderSelected = nullptr;
  if (CameraScript* camera = MainCameraScript())
    if (Animator* anim = camera->selfAnim.get()) anim->ResetTrigger("BeamShake");

  if (picker && !picker->enemyListInCrea.empty()) {
    ActionTracker::ResetKillPhaseCount(true);
    picker->enemyTargetedList = std::move(picker->enemyListInCrea);
    // A moved-from container is only guaranteed to be valid, not empty, and leftovers would be
    // fired at again after the next aim.
    picker->enemyListInCrea.clear();
    SetCameraBool("AimPhase", false);
    if (ArcadeUIManager* display = Display()) display->SetBandeNoire(true);
    TargetScript::SwitchTList();
    // SelectShootTarget advances before it reads, so -1 makes entry 0 the first target.
    currentTargetIndex = -1;
    ResetWeaponVariables();
    // When a volley is already running, its TimerSwitchTarget calls SelectShootTarget at the end
    // of its current target and continues with the new list from entry 0. Starting another here
    // would run two chains over one index.
    if (!shootPhase) SelectShootTarget();
    return;
  }
  // Nothing was picked. A volley still firing keeps the indicator until EndShootPhase resets it.
  if (!shootPhase) {
    PhaseIndicator(0);
    SetCameraBool("AimPhase", false);
  }
}

// --- firing -----------------------------------------------------------------------------------

void ArcadeGameManager::SelectShootTarget() {
  shootPhase = true;
  MouseCursor* picker = MouseCursor::instance.get();
  Ship_Behaviour* target = nullptr;
  const int count = picker ? static_cast<int>(picker->enemyTargetedList.size()) : 0;
  // The index persists between calls, so each call resumes after the last target. Entries that are
  // gone or no longer marked are skipped: with three entries and the second destroyed, successive
  // calls stop at 0, then 2, then reach 3 and end the volley.
  while (!target) {
    currentTargetIndex += 1;
    if (currentTargetIndex >= count) break;
    Ship_Behaviour* entry = picker->enemyTargetedList[static_cast<size_t>(currentTargetIndex)].get();
    if (entry && entry->isTargetedbyWeapon) target = entry;
  }
  if (target) {
    PhaseIndicator(2);
    ShootTarget(target);
  } else {
    // Cleared first, so that the next Release starts a fresh chain.
    shootPhase = false;
    EndShootPhase();
  }
}

void ArcadeGameManager::ShootTarget(Ship_Behaviour* targetShip) {
  // In phase 4 the chain stops here, since no timer is started to ask for another target.
  if (gamePhase == 4 || !targetShip) return;
  StopShoot(false);
  if (Player_Stat* ship = PlayerShip()) ship->TargetManage(targetShip);
  ForEachTurret([targetShip](TurretScript& turret) { turret.FireTurret(targetShip); });
  // During a new aim the camera keeps the cleared look-at that PlayerSelectTarget set.
  if (!selectPhase) SetLookAt(targetShip);
  StartTask(TimerSwitchTarget(targetShip, kTargetSeconds));
}

Task ArcadeGameManager::TimerSwitchTarget(Ref<Ship_Behaviour> currentTarget, float switchTime) {
  // 0.5 / 0.05 gives 10 steps. Adding 0.5 before the cast rounds to the nearest whole number, so a
  // quotient just under 10 does not lose a step.
  const int steps = static_cast<int>(switchTime / kFiringStep + 0.5f);
  for (int i = 0; i < steps; ++i) {
    Ship_Behaviour* target = currentTarget.get();
    // The target is read again from its Ref at every step because it can be destroyed during a
    // wait. Losing it, its mark or its place within the band moves on to the next target without
    // using up the remaining time.
    if (!target || !target->isTargetedbyWeapon || !TargetHeigth(target->transform().position().y)) break;
    co_await WaitSeconds(kFiringStep);
  }
  if (Ship_Behaviour* target = currentTarget.get(); target && target->gameObject()->activeInHierarchy())
    TargetScript::RemoveSpecificTarget(target->gameObject());
  // Runs however the loop ended; without it the chain would stall with shootPhase set, and later
  // releases would wait for it forever.
  SelectShootTarget();
}

// Takes back what Release and ShootTarget set up, including the SetBandeNoire(true) of Release,
// and leaves the index at -1 for the next volley.
void ArcadeGameManager::EndShootPhase() {
  StopShoot(true);
  TargetScript::ClearActiveTargetList();
  ResetCurrentPhaseVar();
  if (Player_Stat* ship = PlayerShip()) ship->TargetManage(nullptr);
  ActionTracker::ResetKillPhaseCount(true);
  SetLookAt(nullptr);
  PhaseIndicator(0);
  if (ArcadeUIManager* display = Display()) display->SetBandeNoire(false);
  playerCanShoot = true;
  if (Player_Stat* ship = PlayerShip()) ship->PlayerReadyAnimation();
  ForEachTurret([](TurretScript& turret) { turret.ResetTurret(); });
}

void ArcadeGameManager::StopShoot(bool endPhase) {
  ForEachTurret([endPhase](TurretScript& turret) { turret.StopFireTurret(endPhase); });
}

void ArcadeGameManager::ResetCurrentPhaseVar() {
  currentTargetIndex = -1;
  if (MouseCursor* picker = MouseCursor::instance.get()) picker->enemyCount = 1;
}

void ArcadeGameManager::ResetWeaponVariables() { WeaponFlak::canReshoot = true; }

// --- launch -------------------------------------------------------------------------------------

void ArcadeGameManager::CallGameLauncher() { StartTask(kLauncherTask, GameLauncher()); }

Task ArcadeGameManager::GameLauncher() {
  Log::Info("========Start GAME=======");
  for (const char* sound : {"Wind", "JetEngine", "ShipArrival", "Zone01BGM"}) AudioManager::Play(sound);
  if (CameraScript* camera = MainCameraScript()) {
    camera->StartCameraFollow();
    camera->AnimCallTrigger("ZoomOnShip");
  }
  if (Player_Stat* ship = PlayerShip()) {
    ship->PlayerEntryAnimation();
    ship->ChangeVelocity(Vector2(2, 0));
  }
  // Nothing is awaited; the co_return alone makes this function a coroutine, so it can be handed
  // to StartTask.
  co_return;
}

void ArcadeGameManager::StartPlayerMovement() {
  if (Player_Stat* ship = PlayerShip()) ship->ChangeVelocity(Vector2(2, 0));
}

void ArcadeGameManager::CheckIfPlayerHasDrones() {
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  // A missing ship manager counts as no drones. The ship must therefore be loaded before this
  // check, as ArcadeLoader does, because the flag set below switches off the special gauge and is
  // not cleared here.
  const size_t drones = ships ? ships->droneAttackList.size() + ships->droneShieldList.size() : 0;
  if (drones > 0) return;
  if (ArcadeUIManager* display = Display()) display->DisplayUltraBeamGauge(false);
  playerHasNoDrones = true;
}

// --- pause and phases -------------------------------------------------------------------------------

void ArcadeGameManager::PausePhase() {
  // Besides limiting which phases can be paused, this stops a second pause from storing 5 as the
  // phase to return to, which would leave the resume stuck in the pause.
  if (gamePhase != 0 && gamePhase != 1) return;
  previousGamePhase = gamePhase;
  gamePhase = 5;
  Time::SetTimeScaleAndStep(0, 0);
  if (ArcadeUIManager* display = Display()) display->DisplayPauseScreen(true);
}

void ArcadeGameManager::ResumePhase() {
  // Only a pause has a phase to give back; a resume in any other phase keeps it.
  if (gamePhase == 5) gamePhase = previousGamePhase;
  Time::SetTimeScaleAndStep(1.0f, 0.02f);
  if (ArcadeUIManager* display = Display()) display->DisplayPauseScreen(false);
}

void ArcadeGameManager::GamePhaseSelect(int phaseNumber) {
  if (gamePhase == 4) return;  // the run has ended for good
  gamePhase = phaseNumber;
  if (phaseNumber == 1) playerCanShoot = true;
}

// A refill that ends during a pause only changes the stored phase: a pause begun in phase 0 then
// resumes into 1, and time stays stopped until ResumePhase.
void ArcadeGameManager::ResumeAfterRefill() {
  if (gamePhase == 4) return;
  if (gamePhase == 5) {
    // Paused: the resume gives play back, at the pause screen's pace.
    previousGamePhase = 1;
    return;
  }
  Time::SetTimeScaleAndStep(1.0f, 0.02f);
  GamePhaseSelect(1);
}

// --- helpers ------------------------------------------------------------------------------------------

void ArcadeGameManager::SetCameraBool(const char* name, bool value) {
  if (CameraScript* camera = MainCameraScript()) camera->AnimSetBool(name, value);
}

void ArcadeGameManager::ShipColliderOff() {
  if (Player_Stat* ship = PlayerShip())
    if (CircleCollider2D* collider = ship->GetComponent<CircleCollider2D>()) collider->SetEnabled(false);
}

void ArcadeGameManager::SetLookAt(Ship_Behaviour* target) {
  if (CameraScript* camera = MainCameraScript()) camera->lookAtTransform = target ? &target->transform() : nullptr;
}
