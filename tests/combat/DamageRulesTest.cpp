/*
 * Checks the damage arithmetic of DamageRules as pure functions, without an engine or a scene. One
 * table drives the receiver rules: each row names a wrapper, its inputs, a set of factors and the
 * expected amount, and a single loop runs them. Two shorter tests pin a direction (a higher
 * collection defence lowers the damage) and the ceiling of the gamma multiplier.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/DamageRules.h"

namespace {

DamageFactors Factors(float dmg, float elite, float atk, float drone, float def, float collecDef, bool speed = false) {
  DamageFactors f;
  f.baseRateDMG = dmg;
  f.eliteDamageBonus = elite;
  f.collecBonusAtk = atk;
  f.collecBonusDrone = drone;
  f.baseRateDEF = def;
  f.collecBonusDef = collecDef;
  f.eliteSpeedBonus = speed;
  return f;
}

// The function pointer needs one signature for rules that take different arguments, so the
// wrappers below accept all four and drop what their rule doesn't use.
struct RuleCase {
  std::string what;
  float (*rule)(float amount, float drone, float maxLife, const DamageFactors& f);
  float amount, drone, maxLife;
  DamageFactors factors;
  float expected;
};

float Weapon(float a, float, float, const DamageFactors& f) { return DamageRules::Weapon(a, f); }
float Enemy(float a, float d, float, const DamageFactors& f) { return DamageRules::Enemy(a, d, f); }
float Boss(float a, float d, float m, const DamageFactors& f) { return DamageRules::Boss(a, d, m, f); }
float PhasedBoss(float a, float d, float, const DamageFactors& f) { return DamageRules::PhasedBoss(a, d, f); }
float Player(float a, float, float, const DamageFactors& f) { return DamageRules::Player(a, f); }
float Ram(float a, float, float, const DamageFactors& f) { return DamageRules::Ram(a, f); }

TEST(DamageRulesTest, EachReceiverScalesTheAmountByItsOwnRule) {
  const DamageFactors neutral;
  const DamageFactors boosted = Factors(1.2f, 2, 1.05f, 1.1f, 1.2f, 1.25f);
  const std::vector<RuleCase> cases = {
      {"weapon, neutral factors", Weapon, 10, 0, 0, neutral, 10},
      {"weapon: hull, elite damage bonus and collection, in that order", Weapon, 10, 0, 0, boosted, 25.2f},
      {"enemy, turret hit", Enemy, 10, 0, 0, boosted, 25.2f},
      {"enemy, drone hit skips the weapon factors", Enemy, 8, 1.25f, 0, boosted, 11.0f},
      {"boss, turret hit", Boss, 10, 0, 1000, boosted, 25.2f},
      {"boss, small drone hit", Boss, 2, 1.25f, 10000, boosted, 2.5f},
      {"boss, drone hit capped at 0.5 % of its life", Boss, 100, 10, 10000, boosted, 50},
      {"boss, negative drone multiplier deals nothing", Boss, 100, -1, 10000, boosted, 0},
      {"phased boss, drone hit at a quarter", PhasedBoss, 100, 2, 0, boosted, 50},
      {"phased boss, turret hit", PhasedBoss, 10, 0, 0, boosted, 25.2f},
      {"player, neutral", Player, 100, 0, 0, neutral, 100},
      {"player: hull defence, then the collection divides", Player, 100, 0, 0, boosted, 64},
      {"player, drone multiplier ignored", Player, 100, 3, 0, boosted, 64},
      {"player, speed bonus deals nothing", Player, 100, 0, 0, Factors(1, 1, 1, 1, 1, 1, true), 0},
      {"player, collection bonus never below 1", Player, 100, 0, 0, Factors(1, 1, 0, 0, 1, 0), 100},
      {"ram, life over the hull's attack plus 10", Ram, 500, 0, 0, Factors(2, 1, 1, 1, 1, 1), 260},
  };
  for (const RuleCase& c : cases)
    EXPECT_FLOAT_EQ(c.rule(c.amount, c.drone, c.maxLife, c.factors), c.expected) << c.what;
}

TEST(DamageRulesTest, MoreSkinsMeanLessDamageToThePlayer) {
  // Four skins give a divisor of 1.01 and about 99 damage, forty give 1.1 and about 91.
  const float fewSkins = DamageRules::Player(100, Factors(1, 1, 1, 1, 1, 1.0f + 4 * 0.25f / 100));
  const float manySkins = DamageRules::Player(100, Factors(1, 1, 1, 1, 1, 1.0f + 40 * 0.25f / 100));
  EXPECT_LT(manySkins, fewSkins);
  EXPECT_LT(fewSkins, 100);
}

TEST(DamageRulesTest, GammaBreakStopsAtFour) {
  float g = 1;
  // Five breaks of 0.5 lead from 1 to 3.5, the sixth reaches 4 exactly, and the seventh must
  // change nothing.
  for (int hit = 1; hit <= 5; ++hit) g = DamageRules::GammaAfterBreak(g, 0.5f);
  EXPECT_FLOAT_EQ(g, 3.5f);
  g = DamageRules::GammaAfterBreak(g, 0.5f);
  EXPECT_FLOAT_EQ(g, 4);
  EXPECT_FLOAT_EQ(DamageRules::GammaAfterBreak(g, 0.5f), 4);
}

}  // namespace
