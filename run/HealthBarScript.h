// The floating health bar of an enemy in a run: hidden until the enemy's first damage, then
// it follows the enemy and goes back to the pool when the enemy dies or is parked.
#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class GaugeSprite;
class Ship_Behaviour;

class HealthBarScript : public Component {
  GAME_COMPONENT(HealthBarScript)
public:
  Ref<Ship_Behaviour> enemyToDisplay;
  Ref<GaugeSprite> selfGauge;
  Ref<GameObject> backGroundGO;
  Ref<GameObject> fillGO;
  bool shouldFollow = false;

  // Shows the ship's life on its bar, giving it one first; nothing in the hub.
  static void HealthBarDisplay(Ship_Behaviour* shipToAssign);
  // The ship keeps `newHealthBar` as its bar.
  static void GetHealthBar(HealthBarScript* newHealthBar, Ship_Behaviour* shipToAssign);

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void AttachHealthBar(Ship_Behaviour* enemy);
  // Shows the bar at `percent` (0 to 1) and lets it follow its enemy.
  void UpdateBar(float percent);
  // The bar leaves its enemy (which forgets it), fills up again and goes back to the pool.
  void DetachHealthBar();
};
