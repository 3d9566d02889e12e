/*
 * Fires the Fuser and Rocket turrets at recording ships and checks first-shot delay, sound,
 * damage, flight, blast and pooling. Some tests go the whole way from turret to hit; others spawn
 * a shot straight from its template, so that its flight can be judged without a turret. The
 * fixture writes the talent numbers anew for each test, and the expected damages and radii are
 * worked out from them. Checks sit between timed steps, so the elapsed time at each one matters as
 * much as the value.
 */
#include <gtest/gtest.h>

#include "combat/BulletFuser.h"
#include "combat/BulletRocket.h"
#include "combat/TurretProjectile.h"
#include "combat/WeaponFuser.h"
#include "combat/WeaponRocket.h"
#include "combat/WeaponTestFixture.h"
#include "content/WeaponContent.h"

namespace {

// The talents are set after the base SetUp, which has to provide them. Changing a number here
// changes expectations below: 10 gives the 15 of a plasma hit, 20 the 30 of a rocket hit, and 2
// the radius of the blast.
class PlasmaRocketTest : public WeaponTest {
protected:
  void SetUp() override {
    WeaponTest::SetUp();
    talents->plasmaRATE = 0.6f;
    talents->plasmaDMG = 10;
    talents->missileDMG = 20;
    talents->missileAOE = 2;
  }
};

TEST_F(PlasmaRocketTest, TurretNumbersStaggerTheFirstShot) {
  struct Case {
    const char* weapon;
    const char* shot;
    int index;
    float delay;
  };
  // For index 3 the waits come to 0.1 s per turret number for the Fuser (3 x 0.1) and 0.025 s for
  // the Rocket (3 x 0.025); index 0 fires at once.
  for (const Case& c : {Case{"Fuser", WeaponContent::kPlasmaBall, 0, 0.0f}, Case{"Fuser", WeaponContent::kPlasmaBall, 3, 0.3f},
                        Case{"Rocket", WeaponContent::kRocket, 0, 0.0f}, Case{"Rocket", WeaponContent::kRocket, 3, 0.075f}}) {
    SCOPED_TRACE(std::string(c.weapon) + " turret " + std::to_string(c.index));
    // Each case gets a fresh world, so a shot or turret left by the case before cannot be taken
    // for the new one. The pair stays balanced with the framework's own SetUp before and TearDown
    // after the test.
    TearDown();
    SetUp();
    // The tolerance is a sixtieth of a second plus a rounding margin, since a shot can be noticed
    // only once a step has run.
    EXPECT_NEAR(FirstShotDelay(c.weapon, c.shot, c.index), c.delay, 1.0f / 60 + 1e-4f);
  }
}

TEST_F(PlasmaRocketTest, OnlyTheFirstWeaponOfAKindSetUpInARunPlaysItsShot) {
  // The order matters: entries 0 and 1 are the first of their kinds, entries 2 and 3 the repeats.
  // The count is kept per kind, or the first Rocket would be silent after the Fuser.
  std::vector<TurretScript*> turrets = MakeTurrets({"Fuser", "Rocket", "Fuser", "Rocket"});
  EXPECT_FALSE(WeaponOf<WeaponFuser>(turrets[0])->disableSound);
  EXPECT_FALSE(WeaponOf<WeaponRocket>(turrets[1])->disableSound);
  EXPECT_TRUE(WeaponOf<WeaponFuser>(turrets[2])->disableSound);
  EXPECT_TRUE(WeaponOf<WeaponRocket>(turrets[3])->disableSound);
  // A new launch counts afresh.
  IdleGameManager::ResetBulletCount();
  TurretScript* next = MakeTurrets({"Fuser"}).front();
  EXPECT_FALSE(WeaponOf<WeaponFuser>(next)->disableSound);
}

TEST_F(PlasmaRocketTest, APlasmaBallHurtsItsTargetAndIsParkedTwoSecondsAfterItsDash) {
  TurretScript* turret = MakeTurret("Fuser");
  RecordingShip* target = MakeTarget(Vector2(6, 0));
  turret->FireTurret(target);
  Step();
  turret->StopFireTurret(false);  // one ball only
  ASSERT_EQ(ActiveShots(WeaponContent::kPlasmaBall), 1);
  // This adds up to 1.3 s. The dash ends near 0.3 s and parking is due 2 s later, near 2.3 s, so
  // the ball is still out here; the further 1.1 s reaches 2.4 s and finds it gone.
  StepSeconds(0.1f + 10 * 0.02f + 1.0f);
  ASSERT_FALSE(target->hits.empty());
  EXPECT_FLOAT_EQ(target->hits.front(), 15);  // plasmaDMG x 1.5
  EXPECT_EQ(ActiveShots(WeaponContent::kPlasmaBall), 1);
  StepSeconds(1.1f);
  EXPECT_EQ(ActiveShots(WeaponContent::kPlasmaBall), 0);
}

TEST_F(PlasmaRocketTest, AGoneTargetGetsNoMoreShotsAndADashFliesToWhereItWasLastSeen) {
  TurretScript* turret = MakeTurret("Fuser");
  RecordingShip* target = MakeTarget(Vector2(6, 2));
  turret->FireTurret(target);
  Step();
  ASSERT_EQ(ActiveShots(WeaponContent::kPlasmaBall), 1);
  target->shipParent->SetActive(false);  // parked before the dash
  // At 0.8 s the 0.6 s firing interval has passed. The turret is deliberately not told to stop, so
  // a second ball would show up in the count if a parked target were still shot at.
  StepSeconds(0.1f + 10 * 0.02f + 0.5f);
  GameObject* holder = WorldGenManager::TMPObjects();
  GameObject* ball = holder->FindChild(WeaponContent::kPlasmaBall);
  ASSERT_NE(ball, nullptr);
  const Vector3 p = ball->transform().position();
  EXPECT_GT(p.y, 0.5f);  // heading for (6, 2), not for the origin
  EXPECT_EQ(ActiveShots(WeaponContent::kPlasmaBall), 1);  // and no second ball at 0.6 s
  StepSeconds(2);
  EXPECT_EQ(ActiveShots(WeaponContent::kPlasmaBall), 0);  // still parked on time

  // The rocket launcher likewise holds its fire at a parked target.
  TearDown();
  SetUp();
  TurretScript* launcher = MakeTurret("Rocket");
  RecordingShip* gone = MakeTarget(Vector2(30, 0));
  gone->shipParent->SetActive(false);
  // The count is static, so it is read before firing and compared with itself afterwards instead
  // of with zero.
  const int launched = WeaponRocket::currentLauncherCount;
  launcher->FireTurret(gone);
  StepSeconds(0.5f);
  EXPECT_EQ(WeaponRocket::currentLauncherCount, launched);
}

TEST_F(PlasmaRocketTest, ARocketFliesToItsTargetAndBlastsEveryShipNearIt) {
  TurretScript* turret = MakeTurret("Rocket");
  RecordingShip* target = MakeTarget(Vector2(8, 0));
  // This ship stands about 1.56 from the target (1 across, 1.2 up), within the blast radius of 2;
  // the far one is 6 away.
  RecordingShip* near = MakeTarget(Vector2(9, 1.2f), "Near");
  RecordingShip* far = MakeTarget(Vector2(8, 6), "Far");
  turret->FireTurret(target);
  Step();
  turret->StopFireTurret(false);
  // Kept below the 1.5 s fuse, so the hit must come from contact and not from the rocket running
  // out of time.
  StepSeconds(1.4f);
  ASSERT_FALSE(target->hits.empty());
  EXPECT_FLOAT_EQ(target->hits.front(), 30);  // missileDMG x 1.5
  EXPECT_FALSE(near->hits.empty());
  EXPECT_TRUE(far->hits.empty());
}

TEST_F(PlasmaRocketTest, ABlastStrikesTheTenShipsItsQueryReturnsAndNoMore) {
  talents->missileAOE = 3;
  std::vector<RecordingShip*> crowd;
  // The row runs from x 0 to 2.2. From the rocket at x 1 the farthest ship is 1.2 away, well
  // inside the radius of 3, so distance spares nobody and only the limit of ten can.
  for (int i = 0; i < 12; ++i) crowd.push_back(MakeTarget(Vector2(0.2f * static_cast<float>(i), 40), "S" + std::to_string(i)));
  Step();
  // Set down among them: the first contact blows it up, the widened blast takes in all twelve.
  TurretProjectile::SpawnShot(Templates::Get(WeaponContent::kRocket), Vector3(1, 40, 0), Quaternion::identity());
  StepSeconds(0.2f);
  int struck = 0;
  for (RecordingShip* ship : crowd) struck += ship->hits.empty() ? 0 : 1;
  EXPECT_EQ(struck, 10);
  EXPECT_TRUE(crowd[10]->hits.empty());  // the colliders that joined the world last
  EXPECT_TRUE(crowd[11]->hits.empty());
}

TEST_F(PlasmaRocketTest, ARocketWithNoShipInReachBlowsUpAtOneAndAHalfSecondsAndParksOnce) {
  GameObject* rocket = TurretProjectile::SpawnShot(Templates::Get(WeaponContent::kRocket), Vector3(0, 50, 0), Quaternion::identity());
  auto* flight = rocket->GetComponent<BulletRocket>();
  // The two waits bracket the 1.5 s fuse: 1.45 s is just short of it, 1.55 s just past.
  StepSeconds(1.45f);
  EXPECT_FALSE(flight->isExploded);
  StepSeconds(0.1f);
  EXPECT_TRUE(flight->isExploded);
  EXPECT_FLOAT_EQ(rocket->GetComponent<CircleCollider2D>()->radius(), 2);  // widened to missileAOE
  // A second blast in the same flight asks the pool for no second park.
  const size_t parks = StorageManager::instance->PendingParkCount();
  flight->RocketExplosion(nullptr);
  EXPECT_EQ(StorageManager::instance->PendingParkCount(), parks);
  StepSeconds(0.5f);
  EXPECT_FALSE(rocket->activeSelf());
}

TEST_F(PlasmaRocketTest, ATargetWithinThreeUnitsSendsTheRocketStraightToItsCloseIn) {
  // A target point with nothing to touch: only the close-in's end can set the rocket off.
  auto* point = GameObject::Create("Point")->AddComponent<RecordingShip>();
  point->transform().SetPosition(Vector3(2, 70, 0));
  GameObject* rocket = TurretProjectile::SpawnShot(Templates::Get(WeaponContent::kRocket), Vector3(0, 70, 0), Quaternion::identity());
  auto* flight = rocket->GetComponent<BulletRocket>();
  // No turret launches this rocket, so the test starts its flight by hand. The point is 2 units
  // away, under the 3 that begin the close-in.
  flight->RocketStartMethod(nullptr, point);
  StepSeconds(0.5f);
  EXPECT_TRUE(flight->isExploded);  // long before its 1.5 s fuse
  EXPECT_LT(Vector2::Distance(flight->destinationPoint, Vector2(rocket->transform().position().x, rocket->transform().position().y)), 3);
}

TEST_F(PlasmaRocketTest, PooledShotsStartAtRest) {
  for (const char* name : {WeaponContent::kPlasmaBall, WeaponContent::kRocket}) {
    SCOPED_TRACE(name);
    GameObject* shot = TurretProjectile::SpawnShot(Templates::Get(name), Vector3(0, 60, 0), Quaternion::identity());
    auto* body = shot->GetComponent<Rigidbody2D>();
    body->SetVelocity(Vector2(30, 5));
    body->SetAngularVelocity(400);
    StorageManager::NewDestroy(shot, 0);
    GameObject* again = TurretProjectile::SpawnShot(Templates::Get(name), Vector3(0, 60, 0), Quaternion::identity());
    // Without this the checks below would prove nothing: a newly made shot is at rest anyway, and
    // only a reused body could still carry the old speed and spin.
    ASSERT_EQ(again, shot);
    EXPECT_EQ(body->velocity().magnitude(), 0);
    EXPECT_EQ(body->angularVelocity(), 0);
  }
}

}  // namespace
