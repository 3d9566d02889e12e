// The trigger pass keeps its list of colliders, their kinds and the layer matrix between
// steps, and the step reads a body's transform only when its change count moved: every change
// either could miss must still be seen at the next step.
#include <gtest/gtest.h>

#include <box2d/b2_distance.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestObjects.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/ShapeTests.h"
#include "support/HeadlessFixture.h"

using namespace physics_test;
using Strings = std::vector<std::string>;

namespace {
class PhysicsTriggerCacheTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    Time::SetTimeScaleAndStep(1, 0.02f);
    Events().clear();
  }
  void Steps(int n = 1) { Engine::RunFrames(n, 0.02f); }
  Strings Take() {
    Strings out = Events();
    Events().clear();
    return out;
  }
  // A crowd that moves every step, so that the pass keeps its list from step to step.
  void Crowd() {
    for (int i = 0; i < 12; ++i) {
      GameObject* go = MakeCircle({"rock" + std::to_string(i), {40.0f + 2 * i, 30}, RigidbodyType2D::Kinematic}, 0.5f);
      go->GetComponent<Rigidbody2D>()->SetVelocity({0, 1});
    }
  }
};

std::optional<RigidbodyType2D> None() { return std::nullopt; }

TEST_F(PhysicsTriggerCacheTest, BodilessTriggerMovedByItsParentIsSeenWhereItIsNow) {
  Crowd();
  GameObject* carrier = GameObject::Create("carrier");  // no body: its child keeps a static one
  GameObject* zone = MakeCircle({"zone", {0, 0}, None(), true}, 1);
  zone->SetParent(carrier);
  MakeCircle({"ship", {6, 0}, RigidbodyType2D::Kinematic}, 0.5f);
  Steps(2);
  EXPECT_TRUE(Take().empty());
  carrier->transform().SetPosition({6, 0, 0});
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone+ship", "ship+zone"}));
  Steps(2);
  EXPECT_TRUE(Take().empty());
  carrier->transform().SetPosition({-6, 0, 0});
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone-ship", "ship-zone"}));
}

TEST_F(PhysicsTriggerCacheTest, ColliderOnAChildOfAMovingBodyFollowsIt) {
  Crowd();
  MakeCircle({"zone", {0, 0}, None(), true}, 1);
  GameObject* ship = GameObject::Create("ship");
  ship->transform().SetPosition({-8, 0, 0});
  ship->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  GameObject* hull = GameObject::Create("hull", ship);
  hull->transform().SetLocalPosition({4, 0, 0});
  hull->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  hull->AddComponent<TriggerRecorder>();
  Steps(2);
  EXPECT_TRUE(Take().empty());
  ship->transform().SetPosition({-4, 0, 0});  // the hull comes to 0, 0
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone+hull", "hull+zone"}));
  hull->transform().SetLocalPosition({-4, 0, 0});  // the hull alone moves off
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone-hull", "hull-zone"}));
}

TEST_F(PhysicsTriggerCacheTest, ColliderSwitchedOffAndOnInOneFrameEndsItsPairAndBeginsANewOne) {
  Crowd();
  MakeCircle({"zone", {0, 0}, None(), true}, 2);
  GameObject* ship = MakeCircle({"ship", {1, 0}, RigidbodyType2D::Kinematic}, 0.5f);
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone+ship", "ship+zone"}));
  auto* hull = ship->GetComponent<CircleCollider2D>();
  hull->SetEnabled(false);
  hull->SetEnabled(true);  // rejoins the world as a new collider before the step
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone-ship", "ship-zone", "zone+ship", "ship+zone"}));
  Steps(2);
  EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTriggerCacheTest, ColliderEnabledAmongKeptOnesJoinsAtTheNextStep) {
  Crowd();
  MakeCircle({"zone", {0, 0}, None(), true}, 2);
  GameObject* ship = MakeCircle({"ship", {1, 0}, RigidbodyType2D::Kinematic}, 0.5f);
  ship->GetComponent<CircleCollider2D>()->SetEnabled(false);
  Steps(3);
  EXPECT_TRUE(Take().empty());
  ship->GetComponent<CircleCollider2D>()->SetEnabled(true);
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone+ship", "ship+zone"}));
}

TEST_F(PhysicsTriggerCacheTest, TurningASolidIntoATriggerAndBackIsSeenAtTheNextStep) {
  Crowd();
  GameObject* zone = MakeCircle({"zone", {0, 0}, None(), false}, 2);
  MakeCircle({"ship", {1, 0}, RigidbodyType2D::Kinematic}, 0.5f);
  Steps(2);
  EXPECT_TRUE(Take().empty());  // two solids
  zone->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone+ship", "ship+zone"}));
  zone->GetComponent<CircleCollider2D>()->SetIsTrigger(false);
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone-ship", "ship-zone"}));
}

TEST_F(PhysicsTriggerCacheTest, LayerChangesAndMatrixChangesAreSeenAtTheNextStep) {
  Crowd();
  Physics2D::IgnoreLayerCollision(8, 9);
  MakeCircle({"zone", {0, 0}, None(), true, 8}, 2);
  GameObject* ship = MakeCircle({"ship", {1, 0}, RigidbodyType2D::Kinematic, false, 10}, 0.5f);
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone+ship", "ship+zone"}));
  ship->SetLayer(9);  // nothing else changes: only the layer ends the pair
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone-ship", "ship-zone"}));
  Physics2D::IgnoreLayerCollision(8, 9, false);  // only the matrix changes
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone+ship", "ship+zone"}));
  Physics2D::IgnoreLayerCollision(9, 8);  // named the other way round
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone-ship", "ship-zone"}));
}

TEST_F(PhysicsTriggerCacheTest, BodyTeleportedIntoAndOutOfATrigger) {
  Crowd();
  MakeBox({"gate", {0, 0}, None(), true}, {2, 2});
  GameObject* ship = MakeCircle({"ship", {20, 0}, RigidbodyType2D::Dynamic}, 0.5f);
  ship->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  Steps(2);
  EXPECT_TRUE(Take().empty());
  ship->GetComponent<Rigidbody2D>()->SetPosition({0.5f, 0});
  Steps();
  EXPECT_EQ(Take(), (Strings{"gate+ship", "ship+gate"}));
  ship->GetComponent<Rigidbody2D>()->SetPosition({-20, 0});
  Steps();
  EXPECT_EQ(Take(), (Strings{"gate-ship", "ship-gate"}));
}

TEST_F(PhysicsTriggerCacheTest, StaticTriggerMovedByItsTransformWhileTheCrowdMoves) {
  Crowd();
  GameObject* zone = MakeBox({"zone", {0, 0}, None(), true}, {1, 1});
  MakeCircle({"ship", {0, 5}, RigidbodyType2D::Kinematic}, 0.5f);
  Steps(2);
  EXPECT_TRUE(Take().empty());
  MoveTo(zone, {0, 5});
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone+ship", "ship+zone"}));
  MoveTo(zone, {0, -5});
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone-ship", "ship-zone"}));
}

// --- the read-in of bodies -----------------------------------------------------------------------

struct BodyMove {
  const char* what;
  std::function<void(GameObject& ship, GameObject& carrier, GameObject& other)> move;
  Vector2 place;    // where the ship stands after the move, had it not moved before
  float angle = 0;  // its turn, degrees
};

// The ship hangs from a bodiless carrier; its pose was written back (moving) or read (at rest)
// at the last step. Whatever game code then does to it or above it, the step starts from there.
TEST_F(PhysicsTriggerCacheTest, BodyIsReadInAfterEveryMoveOfItsTransformOrAbove) {
  const std::vector<BodyMove> cases = {
      {"nothing", [](GameObject&, GameObject&, GameObject&) {}, {10, 10}},
      {"set in world space", [](GameObject& s, GameObject&, GameObject&) { MoveTo(&s, {5, 5}); }, {5, 5}},
      {"moved locally", [](GameObject& s, GameObject&, GameObject&) { s.transform().SetLocalPosition({0, 0, 0}); },
       {5, 5}},
      {"turned", [](GameObject& s, GameObject&, GameObject&) { s.transform().SetEulerAngles({0, 0, 90}); }, {10, 10},
       90},
      {"carrier moved", [](GameObject&, GameObject& c, GameObject&) { MoveTo(&c, {0, 0}); }, {5, 5}},
      {"carrier turned", [](GameObject&, GameObject& c, GameObject&) { c.transform().SetEulerAngles({0, 0, 180}); },
       {0, 0}, 180},
      {"carrier scaled", [](GameObject&, GameObject& c, GameObject&) { c.transform().SetLocalScale({0.1f, 0.1f, 1}); },
       {5.5f, 5.5f}},
      {"carrier moved twice, the ship's rotation read between",
       [](GameObject& s, GameObject& c, GameObject&) {
         MoveTo(&c, {1, 1});
         (void)s.transform().rotation();
         MoveTo(&c, {-5, 0});
       },
       {0, 5}},
      {"hung under another parent, keeping its local place",
       [](GameObject& s, GameObject&, GameObject& o) { s.SetParent(&o, false); }, {0, 0}},
      {"made a root, keeping its local place", [](GameObject& s, GameObject&, GameObject&) { s.SetParent(nullptr, false); },
       {5, 5}},
      {"teleported by its body",
       [](GameObject& s, GameObject&, GameObject&) { s.GetComponent<Rigidbody2D>()->SetPosition({2, 3}); }, {2, 3}},
  };
  for (const bool moving : {true, false}) {
    for (const BodyMove& m : cases) {
      const std::string what = std::string(m.what) + (moving ? " (moving)" : " (at rest)");
      GameObject* carrier = GameObject::Create("carrier");
      MoveTo(carrier, {5, 5});
      GameObject* other = GameObject::Create("other");
      MoveTo(other, {-5, -5});
      GameObject* ship = GameObject::Create("ship", carrier);
      ship->transform().SetLocalPosition({5, 5, 0});
      auto* rb = ship->AddComponent<Rigidbody2D>();
      rb->SetBodyType(RigidbodyType2D::Kinematic);
      ship->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
      const Vector2 velocity = moving ? Vector2(0, 1) : Vector2::zero();
      rb->SetVelocity(velocity);
      Steps(2);
      m.move(*ship, *carrier, *other);
      // Where the move put it (a moving ship had moved on in its carrier's frame before).
      const Vector2 placed(ship->transform().position());
      if (!moving) {
        EXPECT_NEAR(placed.x, m.place.x, 1e-4f) << what;
        EXPECT_NEAR(placed.y, m.place.y, 1e-4f) << what;
      }
      Steps();
      const Vector3 p = ship->transform().position();
      const Vector2 expected = placed + velocity * 0.02f;
      EXPECT_NEAR(p.x, expected.x, 1e-3f) << what;
      EXPECT_NEAR(p.y, expected.y, 1e-3f) << what;
      EXPECT_NEAR(rb->position().x, expected.x, 1e-3f) << what;
      EXPECT_NEAR(rb->position().y, expected.y, 1e-3f) << what;
      EXPECT_NEAR(std::remainder(rb->rotation() - m.angle, 360.0f), 0, 1e-2f) << what;
      for (GameObject* o : {carrier, other, ship}) Destroy(o);
      Steps();
    }
  }
}

// A body at rest writes nothing back and is read in only when moved, while the crowd moves on;
// its triggers still begin and end where it is.
TEST_F(PhysicsTriggerCacheTest, BodyAtRestMeetsTriggersWhereItsTransformPutsIt) {
  Crowd();
  GameObject* zone = MakeBox({"zone", {0, 0}, None(), true}, {2, 2});
  GameObject* ship = MakeCircle({"ship", {0, 8}, RigidbodyType2D::Kinematic}, 0.5f);
  Steps(2);
  EXPECT_TRUE(Take().empty());
  MoveTo(ship, {0.5f, 0});
  Steps(3);
  EXPECT_EQ(Take(), (Strings{"zone+ship", "ship+zone"}));
  MoveTo(zone, {0, -8});  // the zone leaves the ship that stays
  Steps(2);
  EXPECT_EQ(Take(), (Strings{"zone-ship", "ship-zone"}));
  MoveTo(ship, {0, -8});
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone+ship", "ship+zone"}));
  ship->GetComponent<Rigidbody2D>()->SetVelocity({0, 100});  // off it goes, written back each step
  Steps(2);
  EXPECT_EQ(Take(), (Strings{"zone-ship", "ship-zone"}));
  ship->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  Steps();
  MoveTo(ship, {0, -8.5f});  // back, from where it stopped after being written back
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone+ship", "ship+zone"}));
}

// Each trigger looks up the solids near its left edge: narrow ones within the widest one's
// width, wide ones (over 8 units) whatever their left edge. A crowd of small movers on both
// sides keeps the lists full and moving.
TEST_F(PhysicsTriggerCacheTest, TriggerMeetsSolidsOfEveryWidthAroundItsEdges) {
  struct Case {
    const char* what;
    Vector2 size, position;  // of the ship, a box at rest; the zone spans x -2..2, y -1..1
    bool enters;
  };
  const Case cases[] = {
      {"narrow, reaching in from the left", {1, 1}, {-2.3f, 0}, true},
      {"narrow, short of the left edge", {1, 1}, {-2.7f, 0}, false},
      {"the widest narrow one, from far left", {7, 1}, {-5.2f, 0}, true},
      {"the widest narrow one, short of it", {7, 1}, {-5.7f, 0}, false},
      {"narrow, in from the right", {1, 1}, {2.3f, 0}, true},
      {"narrow, right of it", {1, 1}, {2.7f, 0}, false},
      {"the same left edge", {4, 1}, {0, 0.5f}, true},
      {"beside it along x, above it", {1, 1}, {0, 1.7f}, false},
      {"wide, across it", {30, 1}, {0, 0}, true},
      {"wide, from far left into it", {30, 1}, {-16.5f, 0}, true},
      {"wide, ending short of it", {30, 1}, {-17.5f, 0}, false},
      {"wide, from inside it", {30, 1}, {16.5f, 0}, true},
      {"wide, right of it", {30, 1}, {17.5f, 0}, false},
      {"wide, along it above", {30, 1}, {0, 1.7f}, false},
  };
  for (const Case& c : cases) {
    std::vector<GameObject*> made;
    for (int i = 0; i < 24; ++i) {
      GameObject* go = MakeCircle({"rock" + std::to_string(i), {-24.0f + 2 * i, 3}, RigidbodyType2D::Kinematic}, 0.4f);
      go->GetComponent<Rigidbody2D>()->SetVelocity({i % 2 ? 1.0f : -1.0f, 0});
      made.push_back(go);
    }
    made.push_back(MakeBox({"zone", {0, 0}, None(), true}, {4, 2}));
    Steps(2);
    made.push_back(MakeBox({"ship", c.position, RigidbodyType2D::Kinematic}, c.size));
    Steps(2);
    EXPECT_EQ(Take(), c.enters ? (Strings{"zone+ship", "ship+zone"}) : Strings{}) << c.what;
    for (GameObject* o : made) Destroy(o);
    Steps();
    Take();
  }
}

// Triggers meet triggers by their bounds along y too: just touching, a hair apart, above and
// below, far from the middle of the field, among other triggers in reach of the sweep.
TEST_F(PhysicsTriggerCacheTest, TriggersMeetTriggersAroundTheirEdgesAlongY) {
  struct Case {
    const char* what;
    Vector2 at;  // of the probe, a 1 x 1 trigger box on a body, beside a 4 x 2 trigger zone
    float zoneY;
    bool enters;
  };
  const Case cases[] = {
      {"overlapping from above by a hair", {0.5f, 1.48f}, 0, true},
      {"clear above by a hair", {0.5f, 1.53f}, 0, false},
      {"overlapping from below by a hair", {-1, -1.48f}, 0, true},
      {"clear below by a hair", {-1, -1.53f}, 0, false},
      {"far out, overlapping", {0, 20001.3f}, 20000, true},
      {"far out, clear above", {0, 20001.8f}, 20000, false},
      {"far down, overlapping", {1.5f, -30000.6f}, -30001, true},
      {"a metre band apart", {0, 3.2f}, 0, false},
  };
  for (const Case& c : cases) {
    std::vector<GameObject*> made;
    for (int i = 0; i < 6; ++i)  // other triggers in reach along x, none near along y
      made.push_back(MakeBox({"mist" + std::to_string(i), {-3.0f + 1.5f * i, c.zoneY + 9}, RigidbodyType2D::Kinematic,
                              true},
                             {0.5f, 0.5f}));
    made.push_back(MakeBox({"zone", {0, c.zoneY}, None(), true}, {4, 2}));
    Steps(2);
    EXPECT_TRUE(Take().empty()) << c.what;
    made.push_back(MakeBox({"ship", c.at, RigidbodyType2D::Kinematic, true}, {1, 1}));
    Steps(2);
    EXPECT_EQ(Take(), c.enters ? (Strings{"zone+ship", "ship+zone"}) : Strings{}) << c.what;
    for (GameObject* o : made) Destroy(o);
    Steps();
    Take();
  }
}

// A dynamic body at rest in a trigger falls asleep there: the pair stays, and it leaves when
// woken and moved, or meets another trigger when put there asleep.
TEST_F(PhysicsTriggerCacheTest, BodyAsleepInATriggerStaysUntilWokenOrMoved) {
  Crowd();
  MakeBox({"zone", {0, 0}, None(), true}, {2, 2});
  MakeBox({"pad", {0, -10}, None(), true}, {2, 2});
  GameObject* ship = MakeCircle({"ship", {0, 0}, RigidbodyType2D::Dynamic}, 0.5f);
  Rigidbody2D* rb = ship->GetComponent<Rigidbody2D>();
  Steps(2);
  EXPECT_EQ(Take(), (Strings{"zone+ship", "ship+zone"}));
  Steps(60);
  ASSERT_FALSE(rb->IsAwake());
  EXPECT_TRUE(Take().empty());
  MoveTo(ship, {0, -10});  // put on the pad while asleep
  Steps();
  EXPECT_EQ(Take(), (Strings{"zone-ship", "ship-zone", "pad+ship", "ship+pad"}));
  Steps(60);
  ASSERT_FALSE(rb->IsAwake());
  rb->WakeUp();
  rb->SetVelocity({0, 150});  // off the pad in its first step, gone at the second
  Steps(2);
  EXPECT_EQ(Take(), (Strings{"pad-ship", "ship-pad"}));
}

// The pass finds last step's pairs again by their keys: pairs that go (destroyed, moved out,
// switched off) and come in between must leave every other pair as it was.
TEST_F(PhysicsTriggerCacheTest, ManyPairsKeepTheirStateWhileOthersComeAndGo) {
  Crowd();
  MakeBox({"zone", {0, 0}, None(), true}, {20, 2});
  std::vector<GameObject*> ships;
  for (int i = 0; i < 20; ++i)
    ships.push_back(MakeCircle({"s" + std::to_string(i), {-9.5f + i, 0}, RigidbodyType2D::Kinematic}, 0.4f));
  Steps(2);
  EXPECT_EQ(Take().size(), 40u);
  Destroy(ships[3]);
  Destroy(ships[17]);
  Steps(2);
  EXPECT_EQ(Take(), (Strings{"zone-s3", "zone-s17"}));
  MoveTo(ships[10], {0, 10});
  ships[12]->GetComponent<CircleCollider2D>()->SetEnabled(false);
  MakeCircle({"late", {0.2f, 0.5f}, RigidbodyType2D::Kinematic}, 0.4f);
  Steps(2);
  EXPECT_EQ(Take(), (Strings{"zone-s10", "s10-zone", "zone-s12", "s12-zone", "zone+late", "late+zone"}));
  MoveTo(ships[10], {0.5f, 0});
  ships[12]->GetComponent<CircleCollider2D>()->SetEnabled(true);
  Steps(2);
  EXPECT_EQ(Take(), (Strings{"zone+s10", "s10+zone", "zone+s12", "s12+zone"}));
  Steps(3);
  EXPECT_TRUE(Take().empty());
}

// The step begins where the body stands: where the last step left it, or where its Rigidbody2D
// put it since. A step that began at a stale place would turn the body on by the turn it was
// given, or sweep it from where it was to where it was put.
TEST_F(PhysicsTriggerCacheTest, BodyPutByItsRigidbodyBeginsTheNextStepThere) {
  Crowd();
  MakeBox({"wall", {0, 0}, None(), true}, {0.1f, 4});
  GameObject* ship = MakeCircle({"ship", {-5, 0}, RigidbodyType2D::Kinematic}, 0.2f);
  Rigidbody2D* rb = ship->GetComponent<Rigidbody2D>();
  Steps(2);
  rb->SetRotation(90);
  Steps(2);
  EXPECT_NEAR(rb->rotation(), 90, 1e-3f);
  EXPECT_NEAR(ship->transform().eulerAngles().z, 90, 1e-3f);
  rb->SetPosition({0.26f, 0});  // beside the wall, across it from where it was: its bounds touch
  Steps(2);
  EXPECT_TRUE(Take().empty());
  rb->SetVelocity({0, 30});  // and from there it moves on as usual
  Steps(3);
  EXPECT_TRUE(Take().empty());
  EXPECT_NEAR(rb->position().y, 1.8f, 1e-3f);
  EXPECT_NEAR(ship->transform().eulerAngles().z, 90, 1e-3f);
}

// --- the box against box test ------------------------------------------------------------------

// Whether two boxes share area, as the distance between them tells it (without the skin).
bool DistanceSaysOverlap(const b2PolygonShape& a, const b2Transform& xfA, const b2PolygonShape& b,
                         const b2Transform& xfB) {
  b2DistanceInput input;
  input.proxyA.Set(&a, 0);
  input.proxyB.Set(&b, 0);
  input.proxyA.m_radius = input.proxyB.m_radius = 0;
  input.transformA = xfA;
  input.transformB = xfB;
  input.useRadii = true;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return output.distance < 10.0f * b2_epsilon;
}

// The face test for two boxes gives the distance's answer, also a hair from touching.
TEST(ShapeTestsBoxes, BoxPairsAnswerAsTheDistanceDoes) {
  b2PolygonShape a, b;
  a.SetAsBox(0.5f, 1.5f);
  b.SetAsBox(0.25f, 0.25f, b2Vec2(0.1f, 0), 0.3f);
  const b2Transform xfA(b2Vec2(1, 2), b2Rot(0.2f));
  int overlaps = 0, apart = 0;
  for (float angle : {0.0f, 0.5f, 1.2f, 3.0f}) {
    for (int i = -60; i <= 60; ++i) {
      for (float hair : {0.0f, 1e-6f, -1e-6f, 5e-4f, -5e-4f, 2e-3f, -2e-3f}) {
        const float x = 1 + i * 0.02f + hair;
        const b2Transform xfB(b2Vec2(x, 2.3f + 0.01f * i), b2Rot(angle));
        const bool expected = DistanceSaysOverlap(a, xfA, b, xfB);
        EXPECT_EQ(ShapeTests::Overlap(a, xfA, b, xfB), expected) << "x " << x << " angle " << angle;
        ++(expected ? overlaps : apart);
      }
    }
  }
  EXPECT_GT(overlaps, 100);  // both answers were asked for
  EXPECT_GT(apart, 100);
  // Side by side, a hair apart: closer than the distance's tolerance counts as overlapping.
  b2PolygonShape wide, small;
  wide.SetAsBox(0.5f, 0.5f);
  small.SetAsBox(0.25f, 0.25f);
  const b2Transform at(b2Vec2(0, 0), b2Rot(0));
  for (float gap : {-2e-3f, -3e-7f, 0.0f, 3e-7f, 8e-7f, 3e-6f, 2e-3f}) {
    const b2Transform beside(b2Vec2(0.75f + gap, 0.1f), b2Rot(0));
    EXPECT_EQ(ShapeTests::Overlap(wide, at, small, beside), DistanceSaysOverlap(wide, at, small, beside)) << gap;
    EXPECT_EQ(ShapeTests::Overlap(small, beside, wide, at), DistanceSaysOverlap(small, beside, wide, at)) << gap;
  }
  EXPECT_TRUE(ShapeTests::Overlap(wide, at, small, b2Transform(b2Vec2(0.75f + 3e-7f, 0.1f), b2Rot(0))));
  EXPECT_FALSE(ShapeTests::Overlap(wide, at, small, b2Transform(b2Vec2(0.75f + 3e-6f, 0.1f), b2Rot(0))));
}
// Upright boxes answer as the same boxes read corner by corner do, which take the general way:
// a formation of them side by side, overlapping, touching and a hair apart on either axis.
TEST(ShapeTestsBoxes, UprightBoxesAnswerAsTheSameBoxesReadCornerByCorner) {
  const auto general = [](float hx, float hy) {
    b2PolygonShape p;
    const b2Vec2 corners[4] = {{-hx, hy}, {-hx, -hy}, {hx, -hy}, {hx, hy}};
    p.Set(corners, 4);
    return p;
  };
  b2PolygonShape a, b;
  a.SetAsBox(0.2f, 0.12f);
  b.SetAsBox(0.5f, 0.25f);
  const b2PolygonShape ga = general(0.2f, 0.12f), gb = general(0.5f, 0.25f);
  ASSERT_FALSE(ga.m_normals[0].x == 0 && ga.m_normals[0].y == -1);  // the general way indeed
  int overlaps = 0, apart = 0;
  for (const b2Vec2 at : {b2Vec2(-4.93333f, -2.25f), b2Vec2(0, 0), b2Vec2(1.0e3f, -7.5f)}) {
    const b2Transform xfA(at, b2Rot(0));
    for (float step : {0.9f, 0.7f, 0.375f, 0.37f, 0.0f})
      for (float hair : {0.0f, 1e-6f, -1e-6f, 8e-4f, -8e-4f, 1.2e-3f, -1.2e-3f, 5e-3f})
        for (const b2Vec2 along : {b2Vec2(1, 0), b2Vec2(0, 1), b2Vec2(-1, 0.5f)}) {
          const float d = step + hair;
          const b2Transform xfB(at + b2Vec2(along.x * d, along.y * d * 0.5f), b2Rot(0));
          const bool expected = ShapeTests::Overlap(ga, xfA, gb, xfB);
          EXPECT_EQ(ShapeTests::Overlap(a, xfA, b, xfB), expected) << at.x << " " << d << " " << along.x;
          EXPECT_EQ(ShapeTests::Overlap(b, xfB, a, xfA), expected) << at.x << " " << d << " " << along.x;
          ++(expected ? overlaps : apart);
        }
  }
  EXPECT_GT(overlaps, 20);  // both answers were asked for
  EXPECT_GT(apart, 20);
}
}  // namespace
