// A mine dropped by an enemy or a boss part: it hurts the player's ship on contact,
// bypassing its defences, and blows up when touched, when shot down or 4 s after it
// appears, once per activation.
#pragma once
#include "combat/Ship_Behaviour.h"
#include "platform/Ref.h"

class Collider2D;
class ParticleSystem;

class Mine_Stat : public Ship_Behaviour {
  GAME_COMPONENT(Mine_Stat)
public:
  static constexpr const char kTimerTask[] = "MineTimer";
  // A mine left alone blows up after this long (game seconds).
  static constexpr float kFuseSeconds = 4;
  // A contact takes this share of the ship's maximum life.
  static constexpr float kContactShare = 0.1f;

  Ref<ParticleSystem> mineExplosionPS;
  // The damage of the last contact, and the last hit after multipliers.
  float mineDamage = 0;
  float totalDamageCalculation = 0;

  // The life of a mine in a biome of `biomeLevel`: `base` compounded by 1.3 for each level
  // from 1 to 3, 1.4 for 4 and 5, 1.5 for 6 to 10 and 1.6 above, to the nearest whole number.
  static float LifeForLevel(float base, int biomeLevel);

  // Armed again: life for the current level, the fuse lit.
  void OnEnable() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  // The player's weapons' rule for every hit; at 0 life it blows up, harmless to the ship.
  void TakeDamage(float damage, Vector3 killerTransform, bool bypassDefenses, float droneAttacking) override;
  // Sound, effect and back to the pool; only the first call of an activation counts.
  void MineExplosion();

private:
  Task Fuse();
};
