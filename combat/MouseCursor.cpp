/*
 * Turns touches into targets. SendTargetRay probes under a touch and passes a newly met collider
 * to CheckCollider, which records its ship and starts the hold task. While the finger stays on the
 * same collider, that task adds the ship again at each interval until the list holds
 * amountOfTarget entries or the select phase ends. lastColliderSelected ties both paths together.
 */
#include "combat/MouseCursor.h"

#include <algorithm>

#include "combat/MouseColliderEnemyScript.h"
#include "combat/Ship_Behaviour.h"
#include "combat/TargetScript.h"
#include "platform/GameObject.h"
#include "platform/Singleton.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "run/ArcadeGameManager.h"

void MouseCursor::Awake() { ClaimSingleton(instance, this); }

Collider2D* MouseCursor::Probe(const Vector2& screenPoint) {
  Camera* camera = Camera::main();
  if (!camera) return nullptr;
  const Ray ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0));
  const int mask = contactFilter.useLayerMask ? contactFilter.layerMask : Physics2D::AllLayers;
  // Cleared so that an earlier hit cannot be read as this probe's.
  hitInfo[0] = RaycastHit2D{};
  if (Physics2D::GetRayIntersection(ray, kProbeDistance, mask, hitInfo.data(), 1) < 1) return nullptr;
  return hitInfo[0].collider.get();
}

bool MouseCursor::SendTargetRay(const Vector2& touchPosition) {
  MouseCursor* picker = instance.get();
  if (!picker) return false;
  Collider2D* hit = picker->Probe(touchPosition);
  if (!hit || hit == picker->lastColliderSelected.get()) return false;
  picker->CheckCollider(*hit);
  return true;
}

void MouseCursor::CheckCollider(Collider2D& collider) {
  if (lastColliderSelected.get() == &collider) return;
  // Ends the hold task of the previous collider before a new one starts.
  StopAllTasks();
  lastColliderSelected = &collider;
  AddEnemyToTargetList(collider);
  MultipleEnemyCheck = StartTask(MultipleEnemyCheckEnum());
}

void MouseCursor::AddEnemyToTargetList(Collider2D& collider) {
  auto* touch = collider.gameObject()->GetComponent<MouseColliderEnemyScript>();
  Ship_Behaviour* ship = touch ? touch->ReturnShipBehaviour() : nullptr;
  if (!ship) return;
  // Picking one ship twice adds two list entries but raises enemyCount once: the list counts
  // shots, enemyCount different ships.
  const bool picked = std::any_of(enemyListInCrea.begin(), enemyListInCrea.end(),
                                  [ship](const Ref<Ship_Behaviour>& s) { return s.get() == ship; });
  if (picked) {
    TargetScript::UpdateSpecificTarget(ship->gameObject());
  } else {
    TargetScript::AddNewTarget(ship->gameObject(), enemyCount);
    enemyCount += 1;
  }
  enemyListInCrea.push_back(ship);
  ship->isTargetedbyWeapon = true;
}

Task MouseCursor::MultipleEnemyCheckEnum() {
  for (;;) {
    ArcadeGameManager* run = ArcadeGameManager::instance.get();
    if (!run || !run->selectPhase || static_cast<int>(enemyListInCrea.size()) >= amountOfTarget) co_return;
    // Real seconds, so holding works even when game time is slowed or stopped.
    co_await WaitRealSeconds(kHoldSeconds);

    // Under the finger that aims, wherever the other fingers are.
    const Touch* finger = Input::FindTouch(currentFingerID);
    Collider2D* hit = finger ? Probe(finger->position) : nullptr;
    if (!hit) {
      // Forgetting the collider lets the next touch on it count as a new pick.
      lastColliderSelected = nullptr;
      co_return;
    }
    if (hit != lastColliderSelected.get()) co_return;  // the next probe picks it
    AddEnemyToTargetList(*hit);
  }
}
