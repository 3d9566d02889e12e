/*
 * Turns the raw amount of a hit into the life lost, with pure arithmetic on a snapshot of the
 * talent factors. A caller takes the snapshot with Current and hands it to the rule for the
 * receiver; a drone multiplier of exactly 0 marks a hit that no drone made and sends it to the
 * weapon rule.
 */
#include "combat/DamageRules.h"

#include "core/TreeConverter.h"
#include "platform/Log.h"

DamageFactors DamageFactors::Current() {
  DamageFactors f;
  TreeConverter* tc = TreeConverter::instance.get();
  if (!tc) {
    Log::Warn("No TreeConverter: damage taken unscaled");
    return f;
  }
  f.baseRateDMG = tc->baseRateDMG;
  f.eliteDamageBonus = tc->eliteDamageBonus;
  f.collecBonusAtk = tc->collecBonusAtk;
  f.collecBonusDrone = tc->collecBonusDrone;
  f.baseRateDEF = tc->baseRateDEF;
  f.collecBonusDef = tc->collecBonusDef;
  f.eliteSpeedBonus = tc->eliteSpeedBonus;
  return f;
}

float DamageRules::Weapon(float amount, const DamageFactors& f) {
  float d = f.baseRateDMG * amount;
  d = d * f.eliteDamageBonus;
  d = d * f.collecBonusAtk;
  return d;
}

float DamageRules::Enemy(float amount, float drone, const DamageFactors& f) {
  if (drone == 0) return Weapon(amount, f);
  float d = amount * drone;
  d = d * f.collecBonusDrone;
  return d;
}

float DamageRules::Boss(float amount, float drone, float maxLife, const DamageFactors& f) {
  if (drone == 0) return Weapon(amount, f);
  if (drone < 0) return 0;
  float d = amount * drone;
  // For a maximum life of 10000 the cap is 50, so a drone hit of 30 x 2 = 60 deals 50.
  float cap = kBossDroneHitCap * maxLife;
  return d < cap ? d : cap;
}

float DamageRules::PhasedBoss(float amount, float drone, const DamageFactors& f) {
  if (drone == 0) return Weapon(amount, f);
  float d = amount * 0.25f;
  d = d * drone;
  return d;
}

float DamageRules::Player(float amount, const DamageFactors& f) {
  float speedFactor = f.eliteSpeedBonus ? 0.0f : 1.0f;
  float defence = f.collecBonusDef < 1 ? 1.0f : f.collecBonusDef;
  float d = speedFactor * amount;
  // With baseRateDEF 1.2 and a defence bonus of 2, a hit of 100 becomes 80 here and 40 after the
  // division.
  d = d * (2 - f.baseRateDEF);
  d = d / defence;
  return d;
}

float DamageRules::Ram(float enemyLife, const DamageFactors& f) {
  // Dividing by baseRateDMG cancels the factor Weapon multiplies in: life 50 at rate 2 gives 35,
  // which Weapon turns into 70 when the other factors are 1.
  float d = enemyLife * (1 / f.baseRateDMG);
  d = d + 10;
  return d;
}

float DamageRules::GammaAfterBreak(float gamma, float factor) {
  float g = gamma + factor;
  return g < kMaxGammaMultiplier ? g : kMaxGammaMultiplier;
}
