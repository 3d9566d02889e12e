/*
 * Checks how hits, heals and kills change an enemy. The tests call TakeDamage, whose last argument
 * is 0 for a turret hit and a multiplier for a drone hit, then read the life, the computed total
 * and the flags. They also follow the carrier, which a hit lifts for a moment and a kill parks,
 * because a pooled enemy must not bring leftovers into its next life.
 */
#include <gtest/gtest.h>

#include "combat/Enemy_Stat.h"
#include "combat/ShipTestFixture.h"

namespace {

class EnemyDamageTest : public ShipTest {
protected:
  void SetUp() override {
    ShipTest::SetUp();
    talents->UpdateShipMultipliers(0.6f, 0.5f, 0.5f);  // baseRateDMG 1.2
    // The bonus has to be in place before UpdateBonusCollectMult derives the attack, defence and
    // drone multipliers from it.
    talents->collectionBonus = 20;
    talents->UpdateBonusCollectMult();  // atk 1.1, def 1.05, drone 1.2
  }
  // The flicker moves the carrier, not the enemy below it, so the height is read from there.
  float CarrierY(const Enemy_Stat* enemy) const { return enemy->shipParent->transform().position().y; }
};

TEST_F(EnemyDamageTest, TurretAndDroneHitsFollowTheEnemyRuleTimesGamma) {
  MakeRun();
  Enemy_Stat* enemy = MakeEnemy(1000);
  enemy->TakeDamage(10, Vector3(), false, 0);
  EXPECT_FLOAT_EQ(enemy->totalDamageCalculation, 13.2f);  // 1.2 x 10 x 1 x 1.1
  EXPECT_FLOAT_EQ(enemy->lifePoints, 986.8f);

  talents->eliteDamageBonus = 2;
  enemy->CallGammaArmorBreak(0.5f);
  enemy->TakeDamage(10, Vector3(), false, 0);
  EXPECT_FLOAT_EQ(enemy->totalDamageCalculation, 26.4f);
  // The stored total leaves gamma out: 1.2 x 10 x 2 x 1.1 = 26.4, while the life drops by 26.4 x
  // 1.5 = 39.6.
  EXPECT_FLOAT_EQ(enemy->lifePoints, 986.8f - 26.4f * 1.5f);

  const float before = enemy->lifePoints;
  enemy->TakeDamage(8, Vector3(), false, 2.5f);  // a drone: 8 x 2.5 x 1.2, no elite bonus
  EXPECT_FLOAT_EQ(enemy->totalDamageCalculation, 24);
  // Gamma applies to drone hits too: 24 x 1.5 = 36.
  EXPECT_FLOAT_EQ(enemy->lifePoints, before - 36);
}

TEST_F(EnemyDamageTest, HealsLiftOnlyADamagedEnemyAndAreNotCapped) {
  MakeRun();
  Enemy_Stat* enemy = MakeEnemy(100);
  enemy->TakeDamage(-50, Vector3(), false, 0);
  EXPECT_FLOAT_EQ(enemy->lifePoints, 100);
  enemy->lifePoints = 90;
  enemy->TakeDamage(-50, Vector3(), false, 0);
  // The heal counts as it is given, 90 + 50 = 140. With the attack multipliers of 1.2 and 1.1 it
  // would have reached 156.
  EXPECT_FLOAT_EQ(enemy->lifePoints, 140);
  EXPECT_FALSE(enemy->isFlickering);  // a heal is no hit
}

TEST_F(EnemyDamageTest, ExplodingEnemiesAndShieldedElitesIgnoreHits) {
  MakeRun();
  Enemy_Stat* exploding = MakeEnemy(100);
  exploding->isExploding = true;
  exploding->TakeDamage(10, Vector3(), false, 0);
  EXPECT_FLOAT_EQ(exploding->lifePoints, 100);

  Enemy_Stat* elite = MakeEnemy(100);
  elite->EnemyType = Enemy_Stat::EnemyTypeList::EliteShield;
  // Any value above 0 keeps this elite immune; the count is set by hand because the enemy has no
  // generators.
  elite->elite5IsKillable = 1;
  elite->TakeDamage(10, Vector3(), false, 0);
  EXPECT_FLOAT_EQ(elite->lifePoints, 100);
  elite->elite5IsKillable = 0;
  elite->TakeDamage(10, Vector3(), false, 0);
  EXPECT_LT(elite->lifePoints, 100);
}

TEST_F(EnemyDamageTest, AHitFlickersTheCarrierOnceWhateverFollowsWithin10Ms) {
  MakeRun();
  Enemy_Stat* enemy = MakeEnemy(1000);
  enemy->TakeDamage(0, Vector3(), false, 0);  // a hit of 0 still goes through the hit path
  EXPECT_FLOAT_EQ(enemy->lifePoints, 1000);
  EXPECT_TRUE(enemy->isFlickering);
  EXPECT_FLOAT_EQ(CarrierY(enemy), 0.1f);
  enemy->TakeDamage(5, Vector3(), false, 0);
  // A second hit during the flicker must not lift the carrier again, or it would stand at 0.2 and
  // might not come back to 0.
  EXPECT_FLOAT_EQ(CarrierY(enemy), 0.1f);
  Step(2);
  EXPECT_FALSE(enemy->isFlickering);
  EXPECT_FLOAT_EQ(CarrierY(enemy), 0);
}

TEST_F(EnemyDamageTest, AFlickerCutShortByParkingIsUndone) {
  MakeRun();
  Enemy_Stat* enemy = MakeEnemy(1000);
  enemy->TakeDamage(5, Vector3(), false, 0);
  enemy->shipParent->SetActive(false);  // the pool parks the formation mid-flicker
  EXPECT_FALSE(enemy->isFlickering);
  EXPECT_FLOAT_EQ(CarrierY(enemy), 0);
  enemy->shipParent->SetActive(true);
  // This hit shows that nothing was left behind: a flag still set would block the new flicker, and
  // a leftover offset would put the carrier at 0.2.
  enemy->TakeDamage(5, Vector3(), false, 0);
  EXPECT_TRUE(enemy->isFlickering);
  EXPECT_FLOAT_EQ(CarrierY(enemy), 0.1f);
}

TEST_F(EnemyDamageTest, AFlickerCutShortByDisablingTheShipLeavesTheCarrierInPlace) {
  MakeRun();
  Enemy_Stat* enemy = MakeEnemy(1000);
  enemy->TakeDamage(5, Vector3(), false, 0);
  enemy->SetEnabled(false);  // the object stays active, so the flicker's task would run on
  EXPECT_FALSE(enemy->isFlickering);
  EXPECT_FLOAT_EQ(CarrierY(enemy), 0);
  // Gives the pending flicker time to finish. If it still lowered the carrier after the disabling
  // had already done so, the height would end at -0.1.
  Step(3);
  EXPECT_FLOAT_EQ(CarrierY(enemy), 0);
}

TEST_F(EnemyDamageTest, AKillInARunMarksTheEnemyAndParksItsCarrier) {
  MakeRun();
  Enemy_Stat* enemy = MakeEnemy(10);
  enemy->TakeDamage(100, Vector3(), false, 0);
  // The flag stays set while the carrier is parked; only the next activation clears it.
  EXPECT_TRUE(enemy->isExploding);
  EXPECT_FALSE(enemy->shipParent->activeSelf());
  EXPECT_FLOAT_EQ(enemy->lifePoints, 10);  // parked at full life for its next spawn
}

TEST_F(EnemyDamageTest, AKillInTheHubParksTheCarrier) {
  MakeHub();
  Enemy_Stat* enemy = MakeEnemy(10);
  enemy->TakeDamage(100, Vector3(), false, 0);
  EXPECT_FALSE(enemy->shipParent->activeSelf());
}

TEST_F(EnemyDamageTest, ARespawnedEnemyStartsWithGammaOneAndTakesHitsAgain) {
  MakeRun();
  Enemy_Stat* enemy = MakeEnemy(10);
  enemy->CallGammaArmorBreak(2);
  enemy->TakeDamage(100, Vector3(), false, 0);
  enemy->shipParent->SetActive(true);
  EXPECT_FLOAT_EQ(enemy->gammaMultiplier, 1);
  EXPECT_FALSE(enemy->isExploding);
  // An enemy still marked as exploding would ignore this hit. It is small, 1 x 1.2 x 1.1 = 1.32
  // out of 10, so the enemy survives it.
  enemy->TakeDamage(1, Vector3(), false, 0);
  EXPECT_LT(enemy->lifePoints, 10);
}

}  // namespace
