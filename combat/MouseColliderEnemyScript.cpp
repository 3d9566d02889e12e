#include "combat/MouseColliderEnemyScript.h"

#include "platform/GameObject.h"

void MouseColliderEnemyScript::Awake() {
  GameObject* parent = gameObject()->parent();
  if (Ship_Behaviour* ship = parent ? parent->GetComponent<Ship_Behaviour>() : nullptr) enemyShipBehaviour = ship;
}
