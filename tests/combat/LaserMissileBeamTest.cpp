/*
 * Checks three weapons fired by enemies at the player's ship or at another ship: a laser that
 * locks before it hits, a missile that homes and lingers, and a beam that loads and then burns.
 * The fixture puts the ship at the origin in a run; each test spawns an enemy armed with one
 * weapon, fires it and steps time while watching the ship's lost life. Expected losses go through
 * the same damage rules as the game's hits. Several tests park the launcher, switch off its
 * collider or stop game time mid-shot, so the order of firing, stepping and changing the world
 * matters.
 */
#include <gtest/gtest.h>

#include "core/StorageManager.h"

#include "combat/CorveitShield_OtherWeapon.h"
#include "combat/DamageRules.h"
#include "combat/EliteTestFixture.h"
#include "combat/EnemyBeam_OtherWeapon.h"
#include "combat/GameLayers.h"
#include "combat/Laser_OtherWeapon.h"
#include "combat/Missile_OtherWeapon.h"
#include "core/NotBuiltYet.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"

namespace {

constexpr char kLaserEnemy[] = "TestLaserEnemy";
constexpr char kMissileEnemy[] = "TestMissileEnemy";
constexpr char kBeamEnemy[] = "TestBeamEnemy";

// Builds an enemy and arms it. The Enemy_Stat sits on the carrier's first child, not on the
// carrier, so the radius is set there, before the weapon is added.
GameObject* Armed(const char* name, const char* weapon) {
  GameObject* carrier = EnemyContent::Build(name, Enemy_Stat::EnemyTypeList::Normal, 0.8f);
  carrier->GetChild(0)->GetComponent<Enemy_Stat>()->radius = 0.5f;
  EnemyWeaponContent::Arm(carrier, weapon);
  return carrier;
}
const TemplateRegistration kLaserTemplate(kLaserEnemy, [] { return Armed(kLaserEnemy, "Laser"); });
const TemplateRegistration kMissileTemplate(kMissileEnemy, [] { return Armed(kMissileEnemy, "Missile"); });
const TemplateRegistration kBeamTemplate(kBeamEnemy, [] { return Armed(kBeamEnemy, "Beam"); });

// The base SetUp has to run first, then the run and the ship. The ship stays at the origin, so
// positions in the tests are also offsets from it.
class NonPlayerWeaponTest : public EliteTest {
protected:
  void SetUp() override {
    EliteTest::SetUp();
    MakeRun();
    ship = MakeShip();
    ship->transform().SetPosition(Vector3(0, 0, 0));
  }
  template <class W>
  W* Fire(Enemy_Stat& launcher, Ship_Behaviour* target) {
    // The cast is unchecked: W must be the type of the weapon the launcher's template was armed
    // with.
    return static_cast<W*>(OtherShip_Weapon_Global::Fire(*launcher.selfWeaponGlobal, launcher, target));
  }
  // Counted from full life, so it sums all hits since the ship was made; a test with two shots has
  // to remember the value in between.
  float Lost() const { return ship->maxLifePoints - ship->lifePoints; }
  // Reads the current damage factors at the time of the call, so change talents before firing, not
  // between the hit and the check.
  float PlayerHit(float amount) const { return DamageRules::Player(amount, DamageFactors::Current()); }
  Player_Stat* ship = nullptr;
};

// --- laser ----------------------------------------------------------------------------------

TEST(LaserShieldRoll, BlocksOnlyShotsAtThePlayerWhoseRollIsAtMostTheCooldown) {
  struct Case {
    int r;
    float cooldown;
    bool toPlayer;
    bool blocked;
  };
  // A roll equal to the cooldown still blocks, as 10 against 10 shows, and 11 gets through. With a
  // cooldown of -1 even the lowest roll listed, 0, is above it, so the tests that need an open
  // shot set energyShieldCD to -1.
  const Case cases[] = {
      {99, 9999, true, true},   // no shield talent: every laser is stopped
      {0, 0, true, true},       // the elite shield bonus rolls 0
      {10, 10, true, true},     {11, 10, true, false}, {0, -1, true, false},
      {0, 9999, false, false},  // never a ship other than the player's
  };
  for (const Case& c : cases)
    EXPECT_EQ(Laser_OtherWeapon::Blocked(c.r, c.cooldown, c.toPlayer), c.blocked) << c.r << " / " << c.cooldown;
}

TEST_F(NonPlayerWeaponTest, AnOpenLaserHitsOnceInItsEleventhStep) {
  talents->energyShieldCD = -1;
  Enemy_Stat* launcher = Spawn(kLaserEnemy, Vector3(5, 0, 0), 100, 40);
  Step(2);
  auto* laser = Fire<Laser_OtherWeapon>(*launcher, ship);
  ASSERT_NE(laser, nullptr);
  // Nine steps after Fire nothing is lost yet; the single step further down brings the hit. The
  // tests below that interrupt a laser rely on this count.
  Step(9);
  EXPECT_FLOAT_EQ(Lost(), 0);
  auto* line = laser->GetComponent<LineRenderer>();
  EXPECT_EQ(line->GetPosition(1), Vector3(0, 0, 0));  // drawn to the target
  // The line starts 0.2 from the launcher's centre at x = 5, on the side of the target.
  EXPECT_NEAR(line->GetPosition(0).x, 4.8f, 1e-4f);
  Step();
  EXPECT_FLOAT_EQ(Lost(), PlayerHit(40));
  EXPECT_FALSE(laser->gameObject()->activeSelf());
  // Goes well past the hit to show that the laser, now inactive, doesn't strike a second time.
  Step(20);
  EXPECT_FLOAT_EQ(Lost(), PlayerHit(40));
}

TEST_F(NonPlayerWeaponTest, ALaserLocksOnlyInFramesWhereGameTimeMoves) {
  talents->energyShieldCD = -1;
  Enemy_Stat* launcher = Spawn(kLaserEnemy, Vector3(5, 0, 0), 100, 40);
  Step(2);
  Fire<Laser_OtherWeapon>(*launcher, ship);
  Step(5);
  // Stops game time halfway through the lock. The 30 steps that follow must not count toward it.
  Time::SetTimeScaleAndStep(0, 0);  // the continue offer
  Step(30);
  EXPECT_FLOAT_EQ(Lost(), 0);
  Time::SetTimeScaleAndStep(1, 0.02f);
  // Five steps before the stop and four here make nine, so the hit is due in the next one, just as
  // without the stop.
  Step(4);
  EXPECT_FLOAT_EQ(Lost(), 0);
  Step();
  EXPECT_FLOAT_EQ(Lost(), PlayerHit(40));
}

TEST_F(NonPlayerWeaponTest, ALaserWhoseLauncherIsGoneEndsWithoutDamage) {
  talents->energyShieldCD = -1;
  Enemy_Stat* launcher = Spawn(kLaserEnemy, Vector3(5, 0, 0), 100, 40);
  Step(2);
  auto* laser = Fire<Laser_OtherWeapon>(*launcher, ship);
  Step(3);
  // Three steps into the lock, well before the hit would come. The twelve steps that follow run
  // past that moment.
  StorageManager::NewDestroy(launcher->shipParent.get(), 0);  // parked mid-shot, as the pool does
  Step(12);
  EXPECT_FLOAT_EQ(Lost(), 0);
  EXPECT_FALSE(laser->gameObject()->activeSelf());
}

TEST_F(NonPlayerWeaponTest, AShieldedLaserDrawsToTheShieldAndHurtsNothing) {
  talents->energyShieldCD = 9999;  // no shield talent level: every laser is blocked
  Enemy_Stat* launcher = Spawn(kLaserEnemy, Vector3(5, 0, 0), 100, 40);
  Step(2);
  auto* laser = Fire<Laser_OtherWeapon>(*launcher, ship);
  // The shield effect isn't reachable from the laser here, so it is looked up by name once the
  // shot has been fired.
  GameObject* effect = GameObject::Find("ImpactEnergyShield");
  ASSERT_NE(effect, nullptr);
  // The ray meets nothing once the launcher's hull is off: the line ends at the ray's end.
  launcher->GetComponent<BoxCollider2D>()->SetEnabled(false);
  // The collider goes off only after Fire, because a laser whose launcher can't be reached when it
  // is fired never starts.
  Step(3);
  // The ray's end lies 0.8 from the launcher's centre, at x = 4.2, and not at the ship's origin
  // where an open laser would draw.
  EXPECT_NEAR(laser->GetComponent<LineRenderer>()->GetPosition(1).x, 5 - 0.8f, 1e-4f);
  EXPECT_NEAR(effect->transform().up().x, 1, 1e-4f);  // facing the shot
  Step(12);
  EXPECT_FLOAT_EQ(Lost(), 0);
  EXPECT_FALSE(laser->gameObject()->activeSelf());
  EXPECT_FALSE(effect->activeSelf());
}

TEST_F(NonPlayerWeaponTest, ALaserAtAnotherShipIsNeverBlockedAndOneWithoutItsLauncherInReachDoesNotFire) {
  talents->energyShieldCD = 9999;
  Enemy_Stat* launcher = Spawn(kLaserEnemy, Vector3(5, 0, 0), 100, 40);
  // Stands off the line from the launcher to the player, and has enough life to survive the hit so
  // that its loss can be read.
  Enemy_Stat* other = SpawnNormal(Vector3(2, 3, 0), 1000);
  Step(2);
  // The cooldown of 9999 would block any shot at the player, so a loss here shows that the target
  // decides whether the shield counts.
  Fire<Laser_OtherWeapon>(*launcher, other);
  Step(11);
  EXPECT_LT(other->lifePoints, 1000);

  launcher->GetComponent<BoxCollider2D>()->SetEnabled(false);
  auto* idle = Fire<Laser_OtherWeapon>(*launcher, ship);
  // Fire still hands back an object in this case, but one that is already inactive. Callers can't
  // take a returned pointer as proof of a running shot.
  EXPECT_FALSE(idle->gameObject()->activeSelf());
  Step(12);
  EXPECT_FLOAT_EQ(Lost(), 0);
}

// --- missile --------------------------------------------------------------------------------

TEST_F(NonPlayerWeaponTest, AMissileChasesThePointWhereItsTargetWasThenLingersAndGoes) {
  // Fixes the random sequence, so the missile takes the same path in every run of the test.
  Random::Seed(3);
  Enemy_Stat* launcher = Spawn(kMissileEnemy, Vector3(8, 2, 0), 100);
  auto* missile = Fire<Missile_OtherWeapon>(*launcher, ship);
  ASSERT_NE(missile, nullptr);
  ship->gameObject()->SetActive(false);  // nothing to touch on the way
  float arrived = -1;
  // At most 720 steps, so a missile that never ends fails the checks below instead of hanging the
  // test.
  for (int i = 0; i < 60 * 12 && missile->gameObject()->activeSelf(); ++i) {
    Step();
    const Vector3 p = missile->transform().position();
    // The ship stood at the origin when the missile was fired, so the distance to the point is the
    // length of the missile's own position. Only the first arrival is kept, because the linger
    // time counts from there.
    if (arrived < 0 && Vector2(p.x, p.y).magnitude() <= Missile_OtherWeapon::kArrivalDistance) arrived = Time::time();
  }
  ASSERT_GE(arrived, 0) << "the missile never reached its point";
  EXPECT_FALSE(missile->gameObject()->activeSelf());
  EXPECT_NEAR(Time::time() - arrived, Missile_OtherWeapon::kLingerSeconds, 0.1f);
}

TEST_F(NonPlayerWeaponTest, AMissileThatCannotReachItsPointEndsAtTheFlightCap) {
  Enemy_Stat* launcher = Spawn(kMissileEnemy, Vector3(8, 2, 0), 100);
  auto* missile = Fire<Missile_OtherWeapon>(*launcher, ship);
  missile->speed = 0;  // no thrust: homing would never end
  ship->gameObject()->SetActive(false);
  // Allows for the spread time and two full phase caps, with half a second to spare.
  StepSeconds(Missile_OtherWeapon::kPhaseCapSeconds * 2 + missile->initSpread + 0.5f);
  EXPECT_FALSE(missile->gameObject()->activeSelf());
}

TEST_F(NonPlayerWeaponTest, AMissileInTheHubFliesStraightForThreeSeconds) {
  // Replaces the run made in SetUp, since the missile flies differently in the hub. It has to come
  // before the launcher and the shot.
  MakeHub();
  Enemy_Stat* launcher = Spawn(kMissileEnemy, Vector3(8, 2, 0), 100);
  auto* missile = Fire<Missile_OtherWeapon>(*launcher, ship);
  const float heading = missile->selfrb2d->rotation();
  StepSeconds(2.5f);
  EXPECT_FLOAT_EQ(missile->selfrb2d->rotation(), heading);
  EXPECT_GT(missile->transform().position().y, 2);  // ahead along the launcher's up axis
  // Brings the flight to 3.1 s, just past the three seconds.
  StepSeconds(0.6f);
  EXPECT_FALSE(missile->gameObject()->activeSelf());
}

TEST_F(NonPlayerWeaponTest, AMissileHitsTheShipOnceAndUsesOneShieldHit) {
  Enemy_Stat* launcher = Spawn(kMissileEnemy, Vector3(8, 2, 0), 100);
  auto* missile = Fire<Missile_OtherWeapon>(*launcher, ship);
  // Calls the trigger handler directly, so the result doesn't depend on the flight or on the
  // collision step.
  missile->OnTriggerEnter2D(*ship->GetComponent<CircleCollider2D>());
  EXPECT_FLOAT_EQ(Lost(), PlayerHit(missile->damage));
  EXPECT_EQ(missile->playerStatRef.get(), ship);
  // The ship takes over the missile's explosion effect as its own when it is hit.
  EXPECT_EQ(ship->psExplosion.get(), missile->explosionMissile.get());
  EXPECT_FALSE(missile->gameObject()->activeSelf());

  GameObject* shieldObject = GameObject::Create("RepairShield");
  shieldObject->SetLayer(GameLayers::kDrone);
  auto* shieldCollider = shieldObject->AddComponent<CircleCollider2D>();
  auto* shield = shieldObject->AddComponent<CorveitShield_OtherWeapon>();
  // Two points are enough to tell one hit, which leaves 1, from the missile's damage.
  shield->currentLifePoint = 2;
  auto* second = Fire<Missile_OtherWeapon>(*launcher, ship);
  // The first missile's loss is still on the ship, so the second is measured against this value.
  const float lost = Lost();
  second->OnTriggerEnter2D(*shieldCollider);
  EXPECT_FLOAT_EQ(shield->currentLifePoint, 1);  // one hit, not the missile's damage
  EXPECT_FLOAT_EQ(Lost(), lost);
  EXPECT_FALSE(second->gameObject()->activeSelf());
}

TEST_F(NonPlayerWeaponTest, AMissileReturnsToThePoolOnce) {
  Enemy_Stat* launcher = Spawn(kMissileEnemy, Vector3(8, 2, 0), 100);
  auto* missile = Fire<Missile_OtherWeapon>(*launcher, ship);
  // Sets the return for one second later. The second call must neither shorten that delay nor
  // return the missile a second time.
  missile->SelfDestruct(1);
  missile->SelfDestruct(0);  // a hit while it lingers does not take it early
  EXPECT_TRUE(missile->gameObject()->activeSelf());
  StepSeconds(1.1f);
  EXPECT_FALSE(missile->gameObject()->activeSelf());
  auto* again = Fire<Missile_OtherWeapon>(*launcher, ship);
  // The pool hands out the same object, so the dying mark of its last flight has to be cleared, or
  // it could not end again.
  EXPECT_EQ(again, missile);
  EXPECT_FALSE(again->dying);
}

// --- beam -----------------------------------------------------------------------------------

TEST_F(NonPlayerWeaponTest, ABeamBurnsItsCounterOfFramesAfterLoadingAndOnlyWhileTimeMoves) {
  Enemy_Stat* launcher = Spawn(kBeamEnemy, Vector3(6, 0, 0), 100, 3);
  // Set on the launcher's own weapon before Fire, so the beam that is fired starts with 30 burning
  // frames.
  launcher->selfWeaponGlobal->GetComponent<EnemyBeam_OtherWeapon>()->counter = 30;
  auto* beam = Fire<EnemyBeam_OtherWeapon>(*launcher, ship);
  ASSERT_NE(beam, nullptr);
  ParticleSystem* loading = beam->PSLoading.get();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->gameObject()->parent(), beam->gameObject());
  // Stops 0.05 s before loading ends, and the next step goes 0.05 s past it: nothing is lost
  // before, something after.
  StepSeconds(beam->timer - 0.05f);
  EXPECT_FLOAT_EQ(Lost(), 0);
  StepSeconds(0.1f);
  EXPECT_GT(Lost(), 0);
  Time::SetTimeScaleAndStep(0, 0);  // the pause screen
  const float paused = Lost();
  // More steps than the counter holds. If stopped frames were counted, the beam would burn out
  // here and the total below would fall short of 30 hits.
  Step(40);
  EXPECT_FLOAT_EQ(Lost(), paused);
  Time::SetTimeScaleAndStep(1, 0.02f);
  Step(40);
  // One hit of 3 per burning frame, 30 in all, each put through the damage rules on its own. The
  // 40 steps before this are more than the rest of the counter needed.
  EXPECT_FLOAT_EQ(Lost(), 30 * PlayerHit(3));
  EXPECT_FALSE(beam->gameObject()->activeSelf());
  EXPECT_FALSE(loading->gameObject()->activeSelf());
  Templates::ClearBuilt();
}

TEST_F(NonPlayerWeaponTest, ABeamWhoseLauncherIsGoneStopsBurning) {
  Enemy_Stat* launcher = Spawn(kBeamEnemy, Vector3(6, 0, 0), 100, 3);
  auto* beam = Fire<EnemyBeam_OtherWeapon>(*launcher, ship);
  StepSeconds(beam->timer + 0.1f);
  StorageManager::NewDestroy(launcher->shipParent.get(), 0);  // parked mid-shot, as the pool does
  // Gives the beam one step to notice that its launcher is parked; the loss is read only after
  // that.
  Step();
  const float lost = Lost();
  Step(40);
  EXPECT_FLOAT_EQ(Lost(), lost);
  EXPECT_FALSE(beam->gameObject()->activeSelf());
}

}  // namespace
