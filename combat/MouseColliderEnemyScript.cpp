/*
 * Registers with TouchOffers from Awake to OnDestroy and looks up the parent's ship once, so a
 * later parent is not noticed.
 */
#include "combat/MouseColliderEnemyScript.h"

#include "platform/GameObject.h"
#include "run/TouchOffers.h"

void MouseColliderEnemyScript::Awake() {
  TouchOffers::Add(*this);
  GameObject* parent = gameObject()->parent();
  if (Ship_Behaviour* ship = parent ? parent->GetComponent<Ship_Behaviour>() : nullptr) enemyShipBehaviour = ship;
}

void MouseColliderEnemyScript::OnDestroy() { TouchOffers::Remove(*this); }
