// The run's touch picker: each probe of the aim picks the enemy under the finger (repeats
// allowed) and numbers each new pick with a marker; holding on one enemy picks it again every
// 0.2 s of real time, up to a cap.
#pragma once
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/Vector2.h"
#include "platform/physics/ContactFilter2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RaycastHit2D.h"

class Collider2D;
class Ship_Behaviour;

class MouseCursor : public Component {
  GAME_COMPONENT(MouseCursor)
public:
  static constexpr float kProbeDistance = 20;
  static constexpr float kHoldSeconds = 0.2f;

  static inline Ref<MouseCursor> instance;
  // Set by the run controller at the start and end of an aim.
  static inline bool shouldSelect = false;
  static inline int currentFingerID = 0;

  // Picks of the aim in progress, in order, repeats included.
  std::vector<Ref<Ship_Behaviour>> enemyListInCrea;
  // The last completed aim's picks: the shoot order.
  std::vector<Ref<Ship_Behaviour>> enemyTargetedList;
  std::vector<Ref<Ship_Behaviour>> singleTargetedList;
  // The number the next new marker shows.
  int enemyCount = 1;
  TaskHandle MultipleEnemyCheck;
  Ref<Collider2D> lastColliderSelected;
  // Its layer mask selects the pickable colliders.
  ContactFilter2D contactFilter;
  std::array<RaycastHit2D, 1> hitInfo{};
  // Cap on the picks that holding can reach.
  int amountOfTarget = 15;

  void Awake() override;

  // One probe at a screen point; true when it picked a collider other than the last one (so
  // the picks, markers or hold changed), false when it changed nothing.
  static bool SendTargetRay(const Vector2& touchPosition);

  // A probe's hit: a new collider is picked and a new hold starts on it.
  void CheckCollider(Collider2D& collider);
  // Picks the ship of a touch collider (one without a MouseColliderEnemyScript, or whose
  // script has no ship, picks nothing).
  void AddEnemyToTargetList(Collider2D& collider);
  // The hold: every 0.2 s of real time, while the aim runs and holds fewer than
  // amountOfTarget picks, the collider still under the aiming finger is picked again.
  Task MultipleEnemyCheckEnum();

private:
  // The first collider under a screen point, or null.
  Collider2D* Probe(const Vector2& screenPoint);
};
