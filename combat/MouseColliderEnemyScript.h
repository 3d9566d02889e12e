// Sits on a ship's touch-collider child and points back to the ship, so that touch picking
// and beams can go from a collider to the ship it belongs to.
#pragma once
#include "combat/Ship_Behaviour.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class MouseColliderEnemyScript : public Component {
  GAME_COMPONENT(MouseColliderEnemyScript)
public:
  // The ship of the parent object; empty when the parent carries none.
  Ref<Ship_Behaviour> enemyShipBehaviour;

  void Awake() override;
  void OnDestroy() override;
  Ship_Behaviour* ReturnShipBehaviour() const { return enemyShipBehaviour.get(); }
};
