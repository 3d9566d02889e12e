/*
 * Follows a repair drone's shield through being raised, hit, broken, recharged and raised again,
 * in a run and in the hub. A hit that breaks the shield also pauses the drone: canMainEffect stays
 * false until the recharge ends, and only a later patrol raises the shield again. The tests let
 * simulated time pass between hits to tell these two steps apart. The last ones cover contact with
 * an enemy and a shield that belongs to no drone.
 */
#include <gtest/gtest.h>

#include "combat/DroneTestFixture.h"

namespace {

class DroneShieldTest : public DroneTest {};

TEST_F(DroneShieldTest, TheMainShieldBreaksAtTheFirstHitAndTheAlternateOneAtTheSecond) {
  MakeFleet(false, 0, 1);
  Drone_Stat* drone = Repair(0);
  CorveitShield_OtherWeapon* main = ShieldInUse(drone);
  auto* alternate = drone->weaponArray[1]->GetComponent<CorveitShield_OtherWeapon>();
  EXPECT_TRUE(ShieldUp(main)) << "the main shield is up from the drone's creation";
  EXPECT_FALSE(ShieldUp(alternate));
  EXPECT_EQ(main->attachedCorveit.get(), drone);
  EXPECT_FLOAT_EQ(main->shieldLifePoint, 1);
  EXPECT_FLOAT_EQ(alternate->shieldLifePoint, 2);

  main->DroneShieldDamage(999);
  EXPECT_FALSE(ShieldUp(main));
  EXPECT_FALSE(drone->canMainEffect) << "recharging";
  EXPECT_TRUE(drone->isResting) << "a recharging drone rests at its slot";

  // Raised by hand, because the drone is using its main shield. Raising fills the count to 2, so
  // one hit leaves 1 and the next breaks it.
  alternate->ActivateShieldComp();
  alternate->DroneShieldDamage(1);
  EXPECT_TRUE(ShieldUp(alternate));
  EXPECT_FLOAT_EQ(alternate->currentLifePoint, 1);
  alternate->DroneShieldDamage(1);
  EXPECT_FALSE(ShieldUp(alternate));
}

TEST_F(DroneShieldTest, AHitDuringTheRechargeStartsItOver) {
  MakeFleet(false, 0, 1);
  Drone_Stat* drone = Repair(0);
  EXPECT_FLOAT_EQ(drone->timerActionEffect, 3) << "the recharge is the talent's protection power";
  CorveitShield_OtherWeapon* shield = ShieldInUse(drone);
  shield->DroneShieldDamage(1);
  StepSeconds(2);
  shield->DroneShieldDamage(1);  // the shield is down: the hit still counts
  // Now 3.5 s after the first hit and 1.5 s after the second: a recharge still counted from the
  // first would have ended at 3 s.
  StepSeconds(1.5f);
  EXPECT_FALSE(drone->canMainEffect) << "the first recharge no longer ends the pause";
  EXPECT_FALSE(ShieldUp(shield));
  // 5.2 s in all, just past the 2 + 3 s at which the restarted recharge ends.
  StepSeconds(1.7f);
  EXPECT_TRUE(drone->canMainEffect) << "three seconds after the last hit";
}

TEST_F(DroneShieldTest, InARunTheShieldIsRaisedAgainWithAFullCountAtThePatrolPoint) {
  MakeFleet(false, 0, 1);
  Drone_Stat* drone = Repair(0);
  CorveitShield_OtherWeapon* shield = ShieldInUse(drone);
  shield->DroneShieldDamage(1);
  // Long enough for the 3 s recharge and then the flight back to the patrol point, where the
  // shield goes up.
  StepSeconds(12);
  EXPECT_TRUE(drone->canMainEffect);
  EXPECT_FALSE(drone->isResting);
  EXPECT_TRUE(ShieldUp(shield));
  EXPECT_FLOAT_EQ(shield->currentLifePoint, 1);
}

TEST_F(DroneShieldTest, InTheHubABrokenShieldStaysDown) {
  MakeFleet(true, 0, 1);
  Drone_Stat* drone = Repair(0);
  CorveitShield_OtherWeapon* shield = ShieldInUse(drone);
  EXPECT_TRUE(ShieldUp(shield));
  shield->DroneShieldDamage(1);
  // The same wait as in the run, so the only difference is that a resting drone makes no patrol.
  StepSeconds(12);
  EXPECT_TRUE(drone->canMainEffect) << "the recharge ran";
  EXPECT_TRUE(drone->isResting) << "hub repair drones always rest";
  EXPECT_FALSE(ShieldUp(shield));
}

TEST_F(DroneShieldTest, AnEnemyRammingTheRaisedBubbleTakesTwentyAndUsesUpAHit) {
  MakeFleet(false, 0, 1);
  Drone_Stat* drone = Repair(0);
  CorveitShield_OtherWeapon* shield = ShieldInUse(drone);
  Enemy_Stat* rammer = SpawnEnemy(Vector2(30, 30));
  Enemy_Stat* twin = SpawnEnemy(Vector2(-30, 30));
  // The twin takes the same ram damage directly, which gives the expected loss after the enemy's
  // own damage rule without writing that rule's numbers here.
  twin->TakeDamage(CorveitShield_OtherWeapon::kRamDamage, Vector3::zero(), false, 0);
  const float loss = twin->maxLifePoints - twin->lifePoints;
  // With a loss of 0 the comparison below would pass even if the bubble never rammed.
  ASSERT_GT(loss, 0);

  rammer->shipParent->transform().SetPosition(shield->transform().position());
  // Three steps of contact must still cost the rammer a single ram, since the first one brings the
  // bubble down.
  Step(3);
  EXPECT_FLOAT_EQ(rammer->maxLifePoints - rammer->lifePoints, loss);
  EXPECT_FALSE(ShieldUp(shield)) << "the ram used up the shield's only hit";

  // A lowered bubble neither rams nor counts.
  Enemy_Stat* second = SpawnEnemy(Vector2(30, -30));
  const float hitsLeft = shield->currentLifePoint;
  second->shipParent->transform().SetPosition(shield->transform().position());
  Step(3);
  EXPECT_FLOAT_EQ(second->lifePoints, second->maxLifePoints);
  EXPECT_FLOAT_EQ(shield->currentLifePoint, hitsLeft);
}

TEST_F(DroneShieldTest, AShieldOfNoDroneFollowsTheShipAndIgnoresHits) {
  MakeFleet(false, 0, 0);
  GameObject* copy = Instantiate(Templates::Get("DroneShield"));
  auto* shield = copy->GetComponent<CorveitShield_OtherWeapon>();
  shield->isCorvette = false;
  // With a count of 1, a single counted hit would bring this shield down, so its staying up shows
  // that the hit was ignored.
  shield->shieldLifePoint = 1;
  shield->ActivateShieldComp();
  Step();
  EXPECT_EQ(copy->transform().position(), manager->spaceShipMeshGO->transform().position());
  shield->DroneShieldDamage(1);
  EXPECT_TRUE(ShieldUp(shield));
}

}  // namespace
