/*
 * Checks when the physics step reports trigger overlaps, to which objects and in what order. Tests
 * build zones and movers, run frames of one step each, then compare the shared event log with an
 * exact list. An entry reads as the object that hears, a plus for enter or a minus for exit, then
 * the object it met, so "zone+ship" is the zone hearing the ship arrive. Changes made between
 * steps show up in the log after the next step. Since reading the log also empties it, each
 * expectation covers just what happened since the previous read.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Time.h"
#include "PhysicsTestObjects.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/SphereCollider.h"
#include "support/HeadlessFixture.h"

using namespace physics_test;
using Strings = std::vector<std::string>;

namespace {
class PhysicsTriggerTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The time scale and step are set again for each test so that a frame of 0.02 s makes one
    // physics step; Steps() and the expected distances depend on that match.
    Time::SetTimeScaleAndStep(1, 0.02f);
    // The log outlives a single test, so entries left by an earlier one would otherwise turn up in
    // the first Take().
    Events().clear();
  }
  // Frames of exactly one physics step each.
  void Steps(int n = 1) { Engine::RunFrames(n, 0.02f); }
  // Returns the log and empties it. Several tests call it and drop the result, to discard the
  // enter events of their setup before checking the exits.
  Strings Take() {
    Strings out = Events();
    Events().clear();
    return out;
  }
};

std::optional<RigidbodyType2D> None() { return std::nullopt; }

// --- which pairs report -------------------------------------------------------------------

struct BodyCase {
  const char* label;
  // No value means the object gets no Rigidbody2D at all, which differs from having a body of type
  // Static: the Static case below reports, the bodiless one does not.
  std::optional<RigidbodyType2D> mover;
  std::optional<RigidbodyType2D> zone;
  // Exactly one of the two is a trigger in each case, as the zone takes the opposite of this flag.
  bool moverIsTrigger;
  bool reports;
  friend void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.label; }
};

class TriggerBodyTypes : public PhysicsTriggerTest, public ::testing::WithParamInterface<BodyCase> {};

// The ship jumps from x = 0 to 5 to 10. The zone is 1 wide around x = 5, so it covers 4.5 to 5.5,
// and the ship's radius of 0.5 leaves it clear at both ends. One step at each stop therefore gives
// nothing, then the enters, then the exits.
TEST_P(TriggerBodyTypes, PairReportsWhenOneIsATriggerAndOneHasABody) {
  const BodyCase& c = GetParam();
  MakeBox({"zone", {5, 0}, c.zone, !c.moverIsTrigger}, {1, 4});
  GameObject* ship = MakeCircle({"ship", {0, 0}, c.mover, c.moverIsTrigger}, 0.5f);
  Steps();
  EXPECT_TRUE(Take().empty());
  MoveTo(ship, {5, 0});  // moved by its transform, as an animation would
  Steps();
  const Strings enter = Take();
  MoveTo(ship, {10, 0});
  Steps();
  const Strings exit = Take();
  if (c.reports) {
    // The order matters in this comparison: the zone, which was made first, is expected to hear
    // before the ship.
    EXPECT_EQ(enter, (Strings{"zone+ship", "ship+zone"}));
    EXPECT_EQ(exit, (Strings{"zone-ship", "ship-zone"}));
  } else {
    EXPECT_TRUE(enter.empty());
    EXPECT_TRUE(exit.empty());
  }
}

// Two pairs of cases mark the limits of the rule: a Static body is enough to make a pair report,
// and a solid zone reports when the mover is the trigger. The last case, with no body on either
// side, is the one that stays silent.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerBodyTypes,
    ::testing::Values(BodyCase{"KinematicIntoStaticTrigger", RigidbodyType2D::Kinematic, None(), false, true},
                      BodyCase{"KinematicIntoKinematicTrigger", RigidbodyType2D::Kinematic, RigidbodyType2D::Kinematic,
                               false, true},
                      BodyCase{"DynamicIntoStaticTrigger", RigidbodyType2D::Dynamic, None(), false, true},
                      BodyCase{"StaticBodyIntoStaticTrigger", RigidbodyType2D::Static, None(), false, true},
                      BodyCase{"KinematicTriggerIntoStaticSolid", RigidbodyType2D::Kinematic, None(), true, true},
                      BodyCase{"BodilessIntoKinematicTrigger", None(), RigidbodyType2D::Kinematic, false, true},
                      BodyCase{"BodilessIntoBodilessTrigger", None(), None(), false, false}),
    [](const ::testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.label); });

// Both sit on the origin and both have bodies, so the missing trigger flag is the one thing left
// to keep them silent.
TEST_F(PhysicsTriggerTest, TwoSolidCollidersNeverReport) {
  MakeBox({"wall", {0, 0}, RigidbodyType2D::Kinematic, false}, {1, 1});
  MakeCircle({"ship", {0, 0}, RigidbodyType2D::Kinematic, false}, 0.5f);
  Steps(3);
  EXPECT_TRUE(Take().empty());
}

// --- when pairs begin ----------------------------------------------------------------------

TEST_F(PhysicsTriggerTest, ColliderCreatedOverlappingEntersAfterTheNextStep) {
  MakeCircle({"zone", {0, 0}, None(), true}, 2);
  Steps();
  MakeCircle({"ship", {1, 0}, RigidbodyType2D::Kinematic}, 0.5f);
  EXPECT_TRUE(Take().empty());  // nothing inside the creation call
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone+ship", "ship+zone"}));
  Steps(3);
  EXPECT_TRUE(Take().empty());  // enter once, not every step
}

// Nothing moves here; only the radius changes. The near edge of the ship is at x = 2.5, so radius
// 1 misses it, 3 reaches it and going back to 1 loses it again.
TEST_F(PhysicsTriggerTest, GrowingTriggerEntersAndShrinkingExits) {
  GameObject* zone = MakeCircle({"zone", {0, 0}, None(), true}, 1);
  MakeCircle({"ship", {3, 0}, RigidbodyType2D::Kinematic}, 0.5f);
  Steps();
  EXPECT_TRUE(Take().empty());
  zone->GetComponent<CircleCollider2D>()->SetRadius(3);
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone+ship", "ship+zone"}));
  zone->GetComponent<CircleCollider2D>()->SetRadius(1);
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone-ship", "ship-zone"}));
}

// The collider sits on the child and the body on the parent, so three callbacks are due: the zone
// hears the hull once, and both the hull and the ship hear the zone. The zone does not get a
// second call naming the ship.
TEST_F(PhysicsTriggerTest, ChildColliderAlsoReportsToTheObjectOfItsBody) {
  MakeCircle({"zone", {0, 0}, None(), true}, 1);
  GameObject* ship = GameObject::Create("ship");
  ship->transform().SetPosition({5, 0, 0});
  ship->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  ship->AddComponent<TriggerRecorder>();
  GameObject* hull = GameObject::Create("hull", ship);
  hull->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  hull->AddComponent<TriggerRecorder>();
  // The extra callback to the parent rests on this link, so the test stops here if the child's
  // collider did not attach to the parent's body.
  ASSERT_EQ(hull->GetComponent<CircleCollider2D>()->attachedRigidbody(), ship->GetComponent<Rigidbody2D>());
  Steps();
  MoveTo(ship, {0.5f, 0});
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone+hull", "hull+zone", "ship+zone"}));
}

// --- when pairs end ------------------------------------------------------------------------

TEST_F(PhysicsTriggerTest, DisablingAColliderExitsBothSidesAndReenablingEntersAgain) {
  MakeCircle({"zone", {0, 0}, None(), true}, 2);
  GameObject* ship = MakeCircle({"ship", {1, 0}, RigidbodyType2D::Kinematic}, 0.5f);
  Steps();
  Take();
  ship->GetComponent<CircleCollider2D>()->SetEnabled(false);
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone-ship", "ship-zone"}));  // the ship's object is still active
  ship->GetComponent<CircleCollider2D>()->SetEnabled(true);
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone+ship", "ship+zone"}));
}

// Unlike disabling just the collider, deactivating the whole object leaves it unable to hear its
// own exit, so a single entry is expected. The two further steps show that this exit is not
// repeated, and reactivating in place begins the pair afresh on both sides.
TEST_F(PhysicsTriggerTest, ParkingAnObjectExitsTheOtherSideOnly) {
  MakeCircle({"zone", {0, 0}, None(), true}, 2);
  GameObject* ship = MakeCircle({"ship", {1, 0}, RigidbodyType2D::Kinematic}, 0.5f);
  Steps();
  Take();
  ship->SetActive(false);
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone-ship"}));
  Steps(2);
  EXPECT_TRUE(Take().empty());
  ship->SetActive(true);
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone+ship", "ship+zone"}));
}

TEST_F(PhysicsTriggerTest, ParkedAndRespawnedElsewhereInOneFrameExitsThenEnters) {
  MakeCircle({"left", {-5, 0}, None(), true}, 1);
  MakeCircle({"right", {5, 0}, None(), true}, 1);
  GameObject* ship = MakeCircle({"ship", {-5, 0}, RigidbodyType2D::Kinematic}, 0.5f);
  Steps();
  Take();
  // No step runs while the ship is inactive, so by the time the exits go out it is active again
  // and hears its own. The old pair is closed before the new one opens.
  ship->SetActive(false);
  MoveTo(ship, {5, 0});
  ship->SetActive(true);
  Steps();
  EXPECT_EQ(Take(), (Strings{"left-ship", "ship-left", "right+ship", "ship+right"}));
}

TEST_F(PhysicsTriggerTest, DestroyingAColliderExitsTheOtherSideWhileItStillExists) {
  MakeCircle({"zone", {0, 0}, None(), true}, 2);
  GameObject* ship = MakeCircle({"ship", {1, 0}, RigidbodyType2D::Kinematic}, 0.5f);
  Steps();
  Take();
  Destroy(ship);
  Steps();  // the destroy runs at the end of this frame
  EXPECT_EQ(Take(), (Strings{"zone-ship"}));
  Steps(2);
  EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTriggerTest, DestroyingTheTriggerExitsTheBody) {
  GameObject* zone = MakeCircle({"zone", {0, 0}, None(), true}, 2);
  MakeCircle({"ship", {1, 0}, RigidbodyType2D::Kinematic}, 0.5f);
  Steps();
  Take();
  // Just the collider component is destroyed, so the zone's recorder is still there to hear the
  // exit, in contrast to the test above where the whole object goes.
  Destroy(zone->GetComponent<CircleCollider2D>());
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone-ship", "ship-zone"}));  // the zone object lives on
}

TEST_F(PhysicsTriggerTest, BodyNoLongerSimulatedExitsAndStopsReporting) {
  MakeCircle({"zone", {0, 0}, None(), true}, 2);
  GameObject* ship = MakeCircle({"ship", {1, 0}, RigidbodyType2D::Kinematic}, 0.5f);
  Steps();
  Take();
  // Turning simulation off leaves the object and its recorder active, so both sides hear the exit.
  // Turning it on again without any movement counts as a new enter.
  ship->GetComponent<Rigidbody2D>()->SetSimulated(false);
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone-ship", "ship-zone"}));
  ship->GetComponent<Rigidbody2D>()->SetSimulated(true);
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone+ship", "ship+zone"}));
}

TEST_F(PhysicsTriggerTest, PairEndsWhenItsOnlyBodyIsRemoved) {
  // Once the ship's Rigidbody2D is gone, the pair is two bodiless colliders and ends.
  MakeCircle({"zone", {0, 0}, None(), true}, 2);
  GameObject* ship = MakeCircle({"ship", {1, 0}, RigidbodyType2D::Kinematic}, 0.5f);
  Steps();
  Take();
  ship->GetComponent<Rigidbody2D>()->SetEnabled(false);
  // The link is cleared as soon as the body is disabled, before any step has run; the exits still
  // wait for the step.
  EXPECT_EQ(ship->GetComponent<CircleCollider2D>()->attachedRigidbody(), nullptr);
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone-ship", "ship-zone"}));
}

// --- fast movers -------------------------------------------------------------------------

struct FastCase {
  const char* label;
  bool moverIsBox;
  bool triggerIsBox;
  // The mover has a body in all of these cases, which the test needs in order to set a velocity.
  RigidbodyType2D moverType;
  bool moverIsTrigger;
  friend void PrintTo(const FastCase& c, std::ostream* os) { *os << c.label; }
};

class TriggerFastMovers : public PhysicsTriggerTest, public ::testing::WithParamInterface<FastCase> {};

// The bullet's stops are x = -6, -3.6, -1.2, 1.2, 3.6, 6 and 8.4. The wall near x = 0.03 lies
// between the third and fourth stops and touches neither, so a check of resting positions alone
// would miss it. The contact has to be found along the path.
TEST_P(TriggerFastMovers, NoTunnellingAt120UnitsPerSecond) {
  const FastCase& c = GetParam();
  // A thin wall, 0.1 wide, and a small mover going 2.4 units per step.
  const Spec wall{"wall", {0.03f, 0.05f}, std::nullopt, !c.moverIsTrigger};
  if (c.triggerIsBox)
    MakeBox(wall, {0.1f, 4});
  else
    MakeCircle(wall, 0.05f);
  const Spec bullet{"bullet", {-6, 0}, c.moverType, c.moverIsTrigger};
  GameObject* mover = c.moverIsBox ? MakeBox(bullet, {0.1f, 0.1f}) : MakeCircle(bullet, 0.05f);
  mover->GetComponent<Rigidbody2D>()->SetVelocity({120, 0});
  Steps(6);
  EXPECT_NEAR(mover->transform().position().x, -6 + 6 * 2.4f, 1e-3f);  // the solver did not slow it
  // A pass straight through must still give a whole pair: both enters first, then both exits, once
  // each.
  EXPECT_EQ(Take(), (Strings{"wall+bullet", "bullet+wall", "wall-bullet", "bullet-wall"}));
}

INSTANTIATE_TEST_SUITE_P(
    Sweeps, TriggerFastMovers,
    ::testing::Values(FastCase{"CircleThroughBox", false, true, RigidbodyType2D::Kinematic, false},
                      FastCase{"BoxThroughBox", true, true, RigidbodyType2D::Kinematic, false},
                      FastCase{"BoxThroughCircle", true, false, RigidbodyType2D::Kinematic, false},
                      FastCase{"CircleThroughCircle", false, false, RigidbodyType2D::Kinematic, false},
                      FastCase{"DynamicCircleThroughBox", false, true, RigidbodyType2D::Dynamic, false},
                      FastCase{"TriggerBulletThroughSolidBox", false, true, RigidbodyType2D::Kinematic, true}),
    [](const ::testing::TestParamInfo<FastCase>& info) { return std::string(info.param.label); });

// The wall stands at x = 0. Both jumps, from -5 to 5 and from 5 to -2, pass over it without ever
// resting on it and must stay silent. That contrasts with the swept movement at the end of the
// test.
TEST_F(PhysicsTriggerTest, TeleportCrossesTriggersWithoutContact) {
  MakeBox({"wall", {0, 0}, None(), true}, {0.1f, 4});
  GameObject* ship = MakeCircle({"ship", {-5, 0}, RigidbodyType2D::Kinematic}, 0.2f);
  Steps();
  ship->GetComponent<Rigidbody2D>()->SetPosition({5, 0});
  Steps();
  MoveTo(ship, {-2, 0});  // a transform move is a teleport too
  Steps();
  EXPECT_TRUE(Take().empty());
  // MovePosition travels, so it meets the wall on its way.
  ship->GetComponent<Rigidbody2D>()->MovePosition({1.5f, 0});
  Steps();
  // The ship stops at x = 1.5, clear of the wall, yet just the enters are due after this step: a
  // contact met on the way is still reported as an enter first.
  EXPECT_EQ(Take(), (Strings{"wall+ship", "ship+wall"}));
  EXPECT_NEAR(ship->GetComponent<Rigidbody2D>()->position().x, 1.5f, 1e-4f);
  // MovePosition covers 3.5 units in one step and must leave no velocity behind, or the ship would
  // drift on in later steps.
  EXPECT_EQ(ship->GetComponent<Rigidbody2D>()->velocity(), Vector2::zero());
}

// --- the dispatch ----------------------------------------------------------------------------

// Parks the object it hits, as a projectile that is spent on its first target.
class ParkOnHit : public Component {
  GAME_COMPONENT(ParkOnHit)
public:
  // Runs in the middle of the dispatch, so it changes the state of an object for which further
  // callbacks are still due in the same step.
  void OnTriggerEnter2D(Collider2D& other) override { other.gameObject()->SetActive(false); }
};

// The bullet spans x = -0.05 to 0.55 and overlaps both boxes, so four enters would be due. The
// first box hears its enter and parks the bullet, which drops the bullet's own callback and the
// whole pair with the second box.
TEST_F(PhysicsTriggerTest, ObjectDeactivatedEarlierInTheDispatchHearsNothingMore) {
  GameObject* first = MakeBox({"first", {0, 0}, None(), false}, {1, 1});
  first->AddComponent<ParkOnHit>();
  MakeBox({"second", {0.5f, 0}, None(), false}, {1, 1});
  MakeCircle({"bullet", {0.25f, 0}, RigidbodyType2D::Kinematic, true}, 0.3f);
  Steps();
  EXPECT_EQ(Take(), (Strings{"first+bullet"}));
  Steps();
  EXPECT_EQ(Take(), (Strings{"first-bullet"}));  // only the enter that was heard is closed
}

TEST_F(PhysicsTriggerTest, EveryTriggerOverlappedInOneStepFires) {
  MakeCircle({"a", {-1.1f, 0}, None(), true}, 0.5f);
  MakeCircle({"b", {0, 0}, RigidbodyType2D::Kinematic, true}, 0.5f);
  MakeCircle({"c", {1.1f, 0}, None(), true}, 0.5f);
  GameObject* ship = MakeBox({"ship", {-10, 0}, RigidbodyType2D::Kinematic}, {3, 0.5f});
  Steps();
  MoveTo(ship, {0, 0});
  Steps();
  EXPECT_EQ(Take(), (Strings{"a+ship", "ship+a", "b+ship", "ship+b", "c+ship", "ship+c"}));
}

// A gravity well: inside the callback it queries, switches the body type and resizes itself.
class Well : public Component {
  GAME_COMPONENT(Well)
public:
  // Adds up the colliders found by each enter callback, so a second enter within the step would
  // push it past the expected 2.
  int seen = 0;
  void OnTriggerEnter2D(Collider2D& other) override {
    // The query runs before the spark is created, so it finds the well and the enemy and gives 2.
    // It also shows that queries work while callbacks are being delivered.
    seen += static_cast<int>(Physics2D::OverlapCircleAll({0, 0}, 5).size());
    if (Rigidbody2D* rb = other.attachedRigidbody()) rb->SetBodyType(RigidbodyType2D::Dynamic);
    // Resizing the collider and adding a new one both alter the set of colliders while the step is
    // still handing out events.
    GetComponent<CircleCollider2D>()->SetRadius(4);
    GameObject::Create("spark")->AddComponent<CircleCollider2D>();
  }
  void OnTriggerExit2D(Collider2D& other) override {
    if (Rigidbody2D* rb = other.attachedRigidbody()) rb->SetBodyType(RigidbodyType2D::Kinematic);
  }
};

TEST_F(PhysicsTriggerTest, CallbacksMayChangeTheWorld) {
  GameObject* well = MakeCircle({"well", {0, 0}, None(), true}, 2);
  well->AddComponent<Well>();
  GameObject* enemy = MakeCircle({"enemy", {1, 0}, RigidbodyType2D::Kinematic}, 0.5f);
  Steps();
  EXPECT_EQ(enemy->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Dynamic);
  EXPECT_EQ(well->GetComponent<Well>()->seen, 2);
  // The well now has radius 4 and the enemy's near edge goes to 8.5, so the pair ends and the exit
  // callback turns the body back to Kinematic.
  MoveTo(enemy, {9, 0});
  Steps(2);
  EXPECT_EQ(enemy->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
}

class Throws : public Component {
  GAME_COMPONENT(Throws)
public:
  void OnTriggerEnter2D(Collider2D&) override { throw std::runtime_error("bad contact"); }
};

// Throws and the recorder share one object. The "zone+ship" entry shows that the exception does
// not keep the other component on that object from hearing, and "ship+zone" that the other side
// still hears too.
TEST_F(PhysicsTriggerTest, FaultInACallbackIsLoggedAndTheRestStillHear) {
  GameObject* zone = GameObject::Create("zone");
  zone->AddComponent<Throws>();
  zone->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
  zone->AddComponent<TriggerRecorder>();
  MakeCircle({"ship", {0, 0}, RigidbodyType2D::Kinematic}, 0.5f);
  Steps();
  EXPECT_TRUE(log.Contains("OnTriggerEnter2D of Throws on 'zone' failed: bad contact"));
  EXPECT_EQ(Take(), (Strings{"zone+ship", "ship+zone"}));
}

// --- layers -------------------------------------------------------------------------------

TEST_F(PhysicsTriggerTest, LayerMatrixSilencesIgnoredPairs) {
  // The ship on layer 9 overlaps the zone on layer 8 from the start but stays silent, while the
  // probe on layer 10 shows that the zone still reports other layers.
  Physics2D::IgnoreLayerCollision(8, 9);
  GameObject* zone = MakeCircle({"zone", {0, 0}, None(), true, 8}, 2);
  GameObject* ship = MakeCircle({"ship", {1, 0}, RigidbodyType2D::Kinematic, false, 9}, 0.5f);
  MakeCircle({"probe", {-1, 0}, RigidbodyType2D::Kinematic, false, 10}, 0.5f);
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone+probe", "probe+zone"}));
  // Allowing the layers again starts the pair for colliders that already overlap, with no movement
  // needed. The probe's pair is already open and is not reported again.
  Physics2D::IgnoreLayerCollision(8, 9, false);
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone+ship", "ship+zone"}));
  ship->SetLayer(8);  // a layer change is seen at the next step
  // Layers 8 and 9 are allowed again by now, so it takes both the ship's new layer and this rule
  // for 8 against itself to end the pair.
  Physics2D::IgnoreLayerCollision(8, 8);
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone-ship", "ship-zone"}));
  EXPECT_EQ(zone->layer(), 8);
}

// --- the 3D sphere ---------------------------------------------------------------------------

TEST_F(PhysicsTriggerTest, SphereReportsItsOwnCallbacksToBothSides) {
  GameObject* shield = GameObject::Create("shield");
  shield->transform().SetPosition({0, 0, 3});  // its depth does not matter
  shield->AddComponent<SphereCollider>()->SetRadius(1);
  shield->AddComponent<TriggerRecorder>();
  GameObject* enemy = MakeCircle({"enemy", {5, 0}, RigidbodyType2D::Kinematic}, 0.5f);
  GameObject* rock = MakeCircle({"rock", {0.5f, 0}, None()}, 0.5f);
  Steps();
  EXPECT_TRUE(Take().empty());  // the rock has no body, nor has the sphere
  // In the plane the centres are 1.2 apart, less than the 1.5 of both radii, so they overlap.
  // Counting the depth of 3 would put them about 3.2 apart and give no contact. The enemy also
  // overlaps the rock here, but both are solid, so that adds no entry.
  MoveTo(enemy, {1.2f, 0});
  Steps();
  EXPECT_EQ(Take(), (Strings{"shield+3Denemy", "enemy+3Dshield"}));
  shield->GetComponent<SphereCollider>()->SetEnabled(false);
  Steps();
  EXPECT_EQ(Take(), (Strings{"shield-3Denemy", "enemy-3Dshield"}));
  EXPECT_NE(rock, nullptr);
}

}  // namespace
