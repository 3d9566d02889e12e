// The floating health bar of an enemy in a run. For now it holds the refresh that every
// damaged enemy calls; the run display completes this class (the bar itself).
#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class Ship_Behaviour;

class HealthBarScript : public Component {
  GAME_COMPONENT(HealthBarScript)
public:
  Ref<Ship_Behaviour> enemyToDisplay;
  bool shouldFollow = false;

  // Shows the ship's life on its bar; nothing in the hub.
  static void HealthBarDisplay(Ship_Behaviour* shipToAssign);
  // The bar leaves its ship when the ship dies (recorded; the bar is not built yet).
  void DetachHealthBar();
};
