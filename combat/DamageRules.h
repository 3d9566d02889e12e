// How every kind of ship scales the raw amount of a hit before taking it off its life: the
// talent and bonus factors of the moment, and one function per receiver's rule.
#pragma once

// The talent statistics a hit is scaled by, read once per hit.
struct DamageFactors {
  float baseRateDMG = 1;
  float eliteDamageBonus = 1;
  float collecBonusAtk = 1;
  float collecBonusDrone = 1;
  float baseRateDEF = 1;
  float collecBonusDef = 1;
  bool eliteSpeedBonus = false;

  // From TreeConverter::instance; without it, neutral factors and a diagnostic.
  static DamageFactors Current();
};

class DamageRules {
public:
  DamageRules() = delete;

  // A boss loses at most this share of its maximum life to one drone hit.
  static constexpr float kBossDroneHitCap = 0.005f;
  // A ship's gamma multiplier never rises above this.
  static constexpr float kMaxGammaMultiplier = 4.0f;

  // The player's weapons: baseRateDMG x amount x eliteDamageBonus x collecBonusAtk, in that
  // order. Shield generators and mines take this for every hit, drone hits included.
  static float Weapon(float amount, const DamageFactors& f);
  // An enemy: Weapon, or for a drone hit (drone != 0) amount x drone x collecBonusDrone.
  static float Enemy(float amount, float drone, const DamageFactors& f);
  // A boss or boss part: Weapon; a drone hit deals amount x drone but at most 0.5 % of
  // maxLife, and a negative drone multiplier deals nothing.
  static float Boss(float amount, float drone, float maxLife, const DamageFactors& f);
  // The phased boss: Weapon; a drone hit deals amount x 0.25 x drone.
  static float PhasedBoss(float amount, float drone, const DamageFactors& f);
  // The player's ship: 0 during the speed bonus, else amount x (2 - baseRateDEF), divided
  // by the defence collection bonus (counted as 1 when below 1), so more skins mean less
  // damage taken.
  static float Player(float amount, const DamageFactors& f);
  // What ramming deals to an enemy with `enemyLife` left: life x (1 / baseRateDMG) + 10,
  // which the enemy's own rule then raises above its life.
  static float Ram(float enemyLife, const DamageFactors& f);
  // A gamma armour break of `factor` on `gamma`: raised, but never above 4.
  static float GammaAfterBreak(float gamma, float factor);
};
