// A shootable weapon: an object the player's weapons and the area bursts can destroy. It
// takes every hit as it comes, with no multiplier, and leaves at 0 life.
#pragma once
#include "combat/Ship_Behaviour.h"

class TargetableWeapon_Stat : public Ship_Behaviour {
  GAME_COMPONENT(TargetableWeapon_Stat)
public:
  // Full life again (its initial life).
  void OnEnable() override;
  // Subtracts the amount as it comes; at 0 or below back to the pool.
  void TakeDamage(float damage, Vector3 killerTransform, bool bypassDefenses, float droneAttacking) override;
  // Bound to clips: back to the pool at once.
  void DestroyProcess();
};
