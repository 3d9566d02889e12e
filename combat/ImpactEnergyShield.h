// The effect shown on the player's ship while its energy shield stops a laser: it sits on
// the ship every frame until the laser's end or its own clip returns it to the pool.
#pragma once
#include "combat/Player_Stat.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class ImpactEnergyShield : public Component {
  GAME_COMPONENT(ImpactEnergyShield)
public:
  // Set on the template; nothing reads it.
  Color energyShieldColor = Color::white();
  // The ship it sits on: the player's ship, taken on each activation.
  Ref<Ship_Behaviour> starShip;

  void OnEnable() override;
  void Update() override;
  // Bound to the effect's clip: back to the pool after `time` seconds.
  void Die(float time);
};
