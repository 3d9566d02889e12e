/*
 * Covers how a drone picks a target, flies to it and fires, and where it rests when there is
 * nothing to attack. A free enemy sits in a shared list; a drone that takes it marks it and
 * removes it from the list, which keeps two drones off the same enemy. Some tests let the whole
 * fleet run, while others disable the drone component and call a single method, so that its own
 * update cannot interfere. The last ones cover the setup of rest positions and chiefs, and an
 * unknown drone type.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "combat/DroneTestFixture.h"
#include "platform/Time.h"

namespace {

class DroneSteeringTest : public DroneTest {};

// --- target sharing ------------------------------------------------------------------------

TEST_F(DroneSteeringTest, EachFreeEnemyGoesToOneDroneAndLaterOnesToTheRestingDrones) {
  MakeFleet(false, 3, 0);
  Enemy_Stat* first = SpawnEnemy(Vector2(-4, 1));
  Enemy_Stat* second = SpawnEnemy(Vector2(-4, -1));
  StepSeconds(0.1f);

  // A set drops duplicates, so if both busy drones had chosen the same enemy it would hold one
  // entry and the comparison below would fail.
  std::set<Ship_Behaviour*> taken;
  int resting = 0;
  for (size_t i = 0; i < 3; ++i) {
    Drone_Stat* drone = Attack(i);
    if (drone->isResting) {
      ++resting;
      EXPECT_EQ(drone->currentTarget.get(), Ship()) << "a resting drone steers by the ship";
    } else {
      taken.insert(drone->currentTarget.get());
    }
  }
  EXPECT_EQ(resting, 1);
  EXPECT_EQ(taken, (std::set<Ship_Behaviour*>{first, second})) << "two drones, two different enemies";
  EXPECT_TRUE(IsMarked(first));
  EXPECT_TRUE(IsMarked(second));
  // Taken enemies have left the list of free ones, so the third drone finds nothing there and
  // rests.
  EXPECT_EQ(WorldGenManager::enemyList->childCount(), 0u);

  // The resting drone re-checks once a second and takes the newcomer; nobody else does.
  Enemy_Stat* third = SpawnEnemy(Vector2(-3, 0));
  // Longer than the one-second interval between a resting drone's checks, so at least one check
  // has happened.
  StepSeconds(1.2f);
  int onThird = 0;
  for (size_t i = 0; i < 3; ++i) onThird += Attack(i)->currentTarget.get() == third ? 1 : 0;
  EXPECT_EQ(onThird, 1);
  EXPECT_TRUE(IsMarked(third));
}

TEST_F(DroneSteeringTest, WithoutFreeEnemiesEveryAttackDroneRestsAtItsSlot) {
  MakeFleet(false, 2, 0);
  // Several of the one-second checks pass in this time, and with no enemy to find they must leave
  // the drones at rest.
  StepSeconds(3);
  for (size_t i = 0; i < 2; ++i) {
    Drone_Stat* drone = Attack(i);
    EXPECT_TRUE(drone->isResting);
    EXPECT_EQ(drone->currentTarget.get(), Ship());
    EXPECT_EQ(drone->restPosition, manager->DroneAttackPosition[i]);
  }
}

TEST_F(DroneSteeringTest, HoldersWithoutAShipArePassedOverForTheFirstThatHasOne) {
  MakeFleet(false, 1, 0);
  Drone_Stat* drone = Attack(0);
  // An empty holder, then one whose child carries no ship, then a real enemy.
  GameObject::Create("EmptyHolder", WorldGenManager::enemyList.get());
  // This holder does have a child, so a check for children alone would accept it; the drone also
  // has to find a ship component on that child.
  GameObject* noShip = GameObject::Create("NoShipHolder", WorldGenManager::enemyList.get());
  GameObject::Create("Wreck", noShip);
  StepSeconds(0.1f);
  EXPECT_FALSE(drone->currentTarget) << "no ship among the holders: no target, and no crash";
  EXPECT_FALSE(drone->isResting) << "the holder has children, so the drone keeps looking";

  // The two useless holders still come first in the list, so the enemy is found only if the search
  // goes on past them.
  Enemy_Stat* enemy = SpawnEnemy(Vector2(-4, 0));
  StepSeconds(0.1f);
  EXPECT_EQ(drone->currentTarget.get(), enemy);
  EXPECT_TRUE(IsMarked(enemy));
}

// --- dropping a target behind the ship ----------------------------------------------------

TEST_F(DroneSteeringTest, InARunATargetBehindTheShipIsDroppedAndTheNextFreeEnemyTaken) {
  MakeFleet(false, 1, 0);
  Drone_Stat* drone = Attack(0);
  Enemy_Stat* behind = SpawnEnemy(Vector2(-3, 0));
  StepSeconds(0.1f);
  ASSERT_EQ(drone->currentTarget.get(), behind);

  // The replacement stands ahead of the ship and is spawned before the first target moves, so the
  // drone has something to change to at once.
  Enemy_Stat* next = SpawnEnemy(Vector2(0, 2));
  // Moving shipParent carries the enemy with it, to x = -20, which is 10 units behind the ship.
  behind->shipParent->transform().SetPosition(Vector3(-20, 0, 0));  // the ship is at x = -10
  StepSeconds(0.1f);
  EXPECT_EQ(drone->currentTarget.get(), next);
  EXPECT_TRUE(IsMarked(behind)) << "a dropped enemy stays out of every drone's reach";
}

TEST_F(DroneSteeringTest, InTheHubNoTargetIsDroppedForBeingBehindTheShip) {
  MakeFleet(true, 1, 0);
  Drone_Stat* drone = Attack(0);
  Enemy_Stat* enemy = SpawnEnemy(Vector2(-5, 0));  // the hub's ship is at x = 0
  StepSeconds(0.5f);
  EXPECT_EQ(drone->currentTarget.get(), enemy);
  // Called directly as well, so the result does not depend on whether the drone's update reached
  // this check; false means that no target was dropped.
  EXPECT_FALSE(drone->TargetCorrection());
  EXPECT_EQ(drone->currentTarget.get(), enemy);
}

// --- hysteresis and distances -------------------------------------------------------------

TEST_F(DroneSteeringTest, CloseSwitchesOnBelowTheRadiusAndOffOnlyBeyondTwiceIt) {
  MakeFleet(false, 1, 0);
  Drone_Stat* drone = Attack(0);
  drone->SetEnabled(false);  // steps by hand
  Enemy_Stat* enemy = SpawnEnemy(Vector2(0, 0));
  // Assigned by hand, since the disabled drone does not search for a target.
  drone->currentTarget = enemy;
  EXPECT_FLOAT_EQ(drone->radius, 4);
  struct Case {
    bool resting;
    float x;
    bool closeAfter;
  };
  // r = 4 on the move, 0.8 at rest; each row starts from the previous row's state.
  const Case cases[] = {{false, 5, false}, {false, 3.9f, true}, {false, 7.9f, true}, {false, 8.1f, false},
                        {false, 5, false}, {true, 0.9f, false}, {true, 0.7f, true},  {true, 1.5f, true},
                        {true, 1.7f, false}};
  // On the move, close turns on below 4 and off beyond 8, so 7.9 keeps it on and 8.1 ends it. At
  // rest the limits are 0.8 and 1.6: 0.9 is not near enough to turn it on, but 1.5 keeps it once
  // 0.7 has. The order of the rows matters, because between the two limits the earlier state
  // decides.
  for (const Case& c : cases) {
    drone->isResting = c.resting;
    // With a zero rest point and the enemy at the origin, the resting and moving rows measure the
    // same distance, which is simply x.
    drone->restPosition = Vector2::zero();
    drone->transform().SetPosition(Vector3(c.x, 0, 0));
    drone->SwitchMove();
    EXPECT_EQ(drone->isClose, c.closeAfter) << "resting " << c.resting << " at " << c.x;
  }
  drone->currentTarget = nullptr;
  EXPECT_EQ(drone->DistanceToTarget(), 0) << "no target: distance 0";
  EXPECT_EQ(drone->ProvideAimedDirectionToTarget(), Vector2::zero());
}

TEST_F(DroneSteeringTest, DestinationsByKindAndState) {
  MakeFleet(false, 1, 1);
  Drone_Stat* attack = Attack(0);
  Drone_Stat* repair = Repair(0);
  attack->SetEnabled(false);
  repair->SetEnabled(false);
  Enemy_Stat* enemy = SpawnEnemy(Vector2(4, 2));
  attack->currentTarget = enemy;
  attack->restPosition = Vector2(1, 1);
  repair->currentTarget = enemy;
  repair->restPosition = Vector2(1, 1);
  repair->patrolPosition = Vector2(3, 0);
  // With both drones at the origin, the direction returned equals the destination itself.
  attack->transform().SetPosition(Vector3(0, 0, 0));
  repair->transform().SetPosition(Vector3(0, 0, 0));

  attack->isResting = false;
  EXPECT_EQ(attack->ProvideAimedDirectionToTarget(), Vector2(4, 2)) << "an attack drone flies at its target";
  attack->isResting = true;
  EXPECT_EQ(attack->ProvideAimedDirectionToTarget(), Vector2(5, 3)) << "at rest: target + rest point";
  repair->isResting = false;
  EXPECT_EQ(repair->ProvideAimedDirectionToTarget(), Vector2(7, 2)) << "a repair drone patrols";
  // The patrol destination is the target plus the patrol point, (4, 2) + (3, 0) = (7, 2), and its
  // length is the square root of 49 + 4.
  EXPECT_FLOAT_EQ(repair->DistanceToTarget(), std::sqrt(53.f));
}

// --- closing in ------------------------------------------------------------------------------

TEST_F(DroneSteeringTest, GapCloseThrustsHardestFacingTheDestinationAndTurnsTowardsIt) {
  MakeFleet(false, 1, 0);
  Drone_Stat* drone = Attack(0);
  drone->SetEnabled(false);
  Rigidbody2D* body = drone->selfrb2d.get();
  // Drag would eat part of the velocity gained in the step, and the thrust worked out from it
  // would come out too low.
  body->SetDrag(0);
  body->SetAngularDrag(0);
  Enemy_Stat* enemy = SpawnEnemy(Vector2(0, 0));
  drone->currentTarget = enemy;
  drone->isResting = false;
  const float dt = Time::fixedDeltaTime();
  struct Case {
    Vector2 droneAt;  // the drone faces +y
    bool special;
    float thrust;     // along +y
    int turn;         // sign of the torque, 0 for none
  };
  // The thrust is 5 x 180 / angle up to a cap: 5 at 180 degrees, 10 at 90. Straight ahead the
  // quotient grows without limit, so the cap decides, 40 normally and 160 on the way to a beam
  // slot. A positive turn is counterclockwise.
  const Case cases[] = {
      {Vector2(0, -5), false, 40, 0},   // facing it: the cap
      {Vector2(0, 5), false, 5, -1},    // 180 degrees: 5 x 180 / 180
      {Vector2(5, 0), false, 10, 1},    // 90 degrees, destination on the left
      {Vector2(-5, 0), false, 10, -1},  // 90 degrees, on the right
      {Vector2(0, -5), true, 160, 0},   // towards a beam slot straight ahead: the larger cap
      {Vector2(0, 5), true, 5, -1},
  };
  for (const Case& c : cases) {
    Place(drone, c.droneAt);
    // The beam slot is put where the enemy stands, so both kinds of row share one destination and
    // differ only in the flag passed to GapClose.
    drone->specialPosition = Vector2::zero();
    Step();  // the teleport settles
    // The settling step may have left some motion, and the measurement below assumes a start from
    // rest.
    body->SetVelocity(Vector2::zero());
    body->SetAngularVelocity(0);
    drone->GapClose(c.special);
    Engine::Tick(Time::fixedDeltaTime());  // one physics step
    // From rest, one step of length dt gives a velocity of force x dt / mass, so velocity x mass /
    // dt recovers the force. The tolerance is 2 %.
    EXPECT_NEAR(body->velocity().y * body->mass() / dt, c.thrust, c.thrust * 0.02f) << c.droneAt.x << "," << c.droneAt.y;
    const float spin = body->angularVelocity();
    if (c.turn == 0)
      EXPECT_NEAR(spin, 0, 1e-3f);
    else
      EXPECT_GT(spin * static_cast<float>(c.turn), 0) << c.droneAt.x << "," << c.droneAt.y;
  }
}

// --- firing ----------------------------------------------------------------------------------

TEST_F(DroneSteeringTest, FiresOnlyWithinOneAndAHalfRadiusAndKeepsItsTimerOutOfRange) {
  MakeFleet(false, 1, 0);
  Drone_Stat* drone = Attack(0);
  drone->SetEnabled(false);
  CountingWeapon* gun = GiveCountingWeapon(drone);
  Enemy_Stat* enemy = SpawnEnemy(Vector2(0, 0));
  drone->currentTarget = enemy;
  drone->isResting = false;
  drone->canMainAction = true;

  drone->transform().SetPosition(Vector3(6.1f, 0, 0));  // 1.5 x 4 = 6
  drone->LaunchMainAction();
  EXPECT_EQ(gun->launches, 0);
  EXPECT_TRUE(drone->canMainAction) << "out of range the drone holds its fire, ready";

  drone->transform().SetPosition(Vector3(5.9f, 0, 0));
  drone->LaunchMainAction();
  EXPECT_EQ(gun->launches, 1);
  EXPECT_FALSE(drone->canMainAction) << "the pause after an attack";
  // Still in range, so only the pause can hold back this second shot.
  drone->LaunchMainAction();
  EXPECT_EQ(gun->launches, 1);
}

TEST_F(DroneSteeringTest, AnOrbitingDroneFiresOncePerPauseAtItsTarget) {
  MakeFleet(false, 1, 0);
  Drone_Stat* drone = Attack(0);
  Enemy_Stat* enemy = SpawnEnemy(Vector2(-6, 0));
  // The drone takes its target first; the counting weapon and the new position come afterwards, so
  // the count starts with the drone already attacking.
  StepSeconds(0.05f);
  ASSERT_EQ(drone->currentTarget.get(), enemy);
  CountingWeapon* gun = GiveCountingWeapon(drone);
  Place(drone, Vector2(-6, -2));
  // Six seconds hold five pauses of 1.2 s; the bounds of 4 and 6 leave room for when the first
  // shot falls and for short delays in between.
  StepSeconds(6);
  // A pause of 1.2 s: at most one shot per pause, and it keeps firing while in range.
  EXPECT_LE(gun->launches, 6);
  EXPECT_GE(gun->launches, 4);
  const Vector3 at = drone->transform().position();
  EXPECT_LT(Vector2::Distance(Vector2(at.x, at.y), Vector2(-6, 0)), 6) << "it stays within firing range";
}

// --- creation ---------------------------------------------------------------------------------

TEST_F(DroneSteeringTest, ARestTableShorterThanTheFleetGivesTheOriginWithADiagnostic) {
  // The manager is created by hand here because its table has to be shortened before
  // InitSpaceShipLoad creates the drones that read it.
  MakeHub();
  GameObject* managerObject = Instantiate(Templates::Get(ShipContent::kManager));
  manager = managerObject->GetComponent<SpaceShipManager>();
  manager->DroneAttackPosition.resize(1);
  // Two drones against one table entry: index 0 is valid, and index 1 is the first one past the
  // end.
  SavableManager::SetNumberCorvetteAttack(2);
  SavableManager::SetNumberCorvetteRepair(0);
  SpaceShipManager::isIdle = false;
  manager->InitSpaceShipLoad(false);
  Step();
  EXPECT_EQ(Attack(0)->restPosition, manager->DroneAttackPosition[0]);
  EXPECT_EQ(Attack(1)->restPosition, Vector2::zero());
  EXPECT_TRUE(log.Contains("No rest position 1 in DroneAttackPosition (1 entries)"));
}

TEST_F(DroneSteeringTest, HubRepairGroupsFollowTheirChiefs) {
  // Groups hold three drones, so five make the group 0 to 2 and an incomplete one with 3 and 4,
  // and drones 0 and 3 are the chiefs.
  MakeFleet(true, 0, 5);
  EXPECT_EQ(Repair(0)->currentTarget.get(), Ship());
  EXPECT_EQ(Repair(3)->currentTarget.get(), Ship());
  EXPECT_FALSE(Repair(0)->isNotChief);
  EXPECT_EQ(Repair(0)->restPosition, manager->DroneShieldPositionIdle[0]);
  struct Follower {
    size_t index;
    size_t chief;
    Vector2 rest;
  };
  // Followers rest relative to their chief, not to the ship. Drones 1 and 4 are both the first
  // follower of their group but rest on opposite sides, so the side does not depend on the place
  // within the group.
  for (const Follower& f : {Follower{1, 0, Vector2(-0.45f, -0.7f)}, Follower{2, 0, Vector2(0.45f, -0.7f)},
                            Follower{4, 3, Vector2(0.45f, -0.7f)}}) {
    EXPECT_TRUE(Repair(f.index)->isNotChief);
    EXPECT_EQ(Repair(f.index)->currentTarget.get(), Repair(f.chief)) << f.index;
    EXPECT_EQ(Repair(f.index)->restPosition, f.rest) << f.index;
  }
}

TEST_F(DroneSteeringTest, ADroneOfAnUnknownKindSaysSoAndRestsByTheShip) {
  MakeFleet(false, 1, 0);
  Drone_Stat* drone = Attack(0);
  drone->droneType = "Heal";
  // Clearing the target makes the drone look for a new one, and that is where its type is read and
  // the unknown kind noticed.
  drone->currentTarget = nullptr;
  StepSeconds(0.1f);
  EXPECT_TRUE(log.Contains("No activation for corveit type: Heal"));
  EXPECT_TRUE(drone->isResting);
  EXPECT_EQ(drone->currentTarget.get(), Ship());
}

}  // namespace
