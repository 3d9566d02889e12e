// Turns read as angles, angles made into turns and the bodies' angles in the physics world are
// kept with the values they came from: every answer must stay the one worked out afresh, to the
// bit, whatever the turn did since (turned back, a negative zero, a hair apart, not a number).
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <gtest/gtest.h>

#include <functional>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "PhysicsTestObjects.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/physics/KeptAngle.h"
#include "platform/physics/PhysicsUnits.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/HeadlessFixture.h"

using namespace physics_test;

namespace {
class KeptTurnsTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    Time::SetTimeScaleAndStep(1, 0.02f);
  }
  void Steps(int n = 1) { Engine::RunFrames(n, 0.02f); }
};

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

std::string Show(const Quaternion& q) {
  return std::to_string(q.x) + "," + std::to_string(q.y) + "," + std::to_string(q.z) + "," + std::to_string(q.w);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Turns in the order they are met: repeats, turns back, negative zeros, a hair apart (equal by
// the rotations' own ==, different in their bits), and values that are not numbers.
std::vector<Quaternion> Turns() {
  const Quaternion a = Quaternion::Euler(0, 0, 30);
  const Quaternion hair{a.x, a.y, std::nextafter(a.z, 1.0f), a.w};
  return {Quaternion::identity(), Quaternion::identity(), {-0.0f, 0, 0, 1}, {0, -0.0f, -0.0f, 1}, {0, 0, 0, -1},
          a,                      hair,                   a,                 Quaternion::Euler(10, 20, 30),
          Quaternion::Euler(0, 0, 180), {0, 0, -1, -0.0f}, {0, 0, 1, 0}, {kNaN, 0, 0, 1}, {0, 0, kInf, 1},
          Quaternion::identity(), {0, 0, 0.5f, 0.5f}};
}
}  // namespace

// An object read by its angles, local and world alike, answers as its turn read afresh, after
// every new turn of its own or of its parent.
TEST_F(KeptTurnsTest, AnglesReadFollowEveryTurnToTheBit) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  parent->transform().SetLocalRotation(Quaternion::Euler(0, 0, 45));
  int differing = 0;  // neighbours equal by == whose angles differ: the cases that need the bits
  Vector3 last;
  Quaternion lastTurn{kNaN, 0, 0, 0};
  for (const Quaternion& q : Turns()) {
    for (const char* turned : {"child", "parent"}) {
      Transform& t = std::string(turned) == "child" ? child->transform() : parent->transform();
      t.SetLocalRotation(q);
      const std::string what = std::string(turned) + " turned to " + Show(q);
      for (GameObject* o : {child, parent}) {
        const Transform& r = o->transform();
        EXPECT_TRUE(SameBits(r.localEulerAngles(), r.localRotation().eulerAngles())) << what << ", " << o->name();
        EXPECT_TRUE(SameBits(r.eulerAngles(), r.rotation().eulerAngles())) << what << ", " << o->name();
        // The world angles again after the local ones: one kept answer serves both readings.
        EXPECT_TRUE(SameBits(r.eulerAngles(), r.rotation().eulerAngles())) << what << ", " << o->name();
      }
    }
    const Vector3 e = q.eulerAngles();
    if (q == lastTurn && !SameBits(e, last)) ++differing;
    last = e;
    lastTurn = q;
  }
  EXPECT_GT(differing, 0) << "the table should hold neighbours that only their bits tell apart";
  // A copy answers for its own turn.
  child->transform().SetLocalRotation(Quaternion::Euler(0, 0, 60));
  (void)child->transform().eulerAngles();
  GameObject* copy = Instantiate(child, Vector3(1, 1, 0), Quaternion::Euler(0, 0, -20));
  EXPECT_TRUE(SameBits(copy->transform().eulerAngles(), copy->transform().rotation().eulerAngles()));
  EXPECT_TRUE(SameBits(copy->transform().localEulerAngles(), copy->transform().localRotation().eulerAngles()));
}

// Angles set are the very turn Quaternion::Euler makes of them, whatever was set before.
TEST_F(KeptTurnsTest, AnglesSetMakeTheTurnEulerMakes) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  const std::vector<Vector3> angles = {
      {0, 0, 30},  {0, 0, 30},   {0, 0, std::nextafter(30.0f, 31.0f)}, {0, 0, 30}, {-0.0f, 0, 30}, {0, -0.0f, -0.0f},
      {0, 0, 0},   {0, 0, 360},  {10, 20, 30},                         {0, 0, -30}, {0, 0, kNaN},  {kInf, 0, 0},
      {0, 0, 30}};
  for (const Vector3& e : angles) {
    const std::string what = std::to_string(e.x) + "," + std::to_string(e.y) + "," + std::to_string(e.z);
    child->transform().SetLocalEulerAngles(e);
    EXPECT_TRUE(SameBits(child->transform().localRotation(), Quaternion::Euler(e))) << "local " << what;
    child->transform().SetEulerAngles(e);
    const Quaternion want = Quaternion::Inverse(parent->transform().rotation()) * Quaternion::Euler(e);
    EXPECT_TRUE(SameBits(child->transform().localRotation(), want)) << "world " << what;
  }
}

// The same bits part by part, except that a NaN matches any NaN: which operand's NaN a product
// carries (and so its sign) is the optimiser's choice of order, not the game's.
bool SameTurnBits(const Quaternion& a, const Quaternion& b) {
  const float pa[] = {a.x, a.y, a.z, a.w}, pb[] = {b.x, b.y, b.z, b.w};
  for (int i = 0; i < 4; ++i)
    if (std::isnan(pa[i]) ? !std::isnan(pb[i]) : !SameBits(pa[i], pb[i])) return false;
  return true;
}

// Angles of zero (of either sign) skip their sine and cosine; the turn is the one the library's
// sine and cosine give.
TEST(KeptTurns, EulerGivesTheLibrarysTurnForZeroAngles) {
  auto libraryTurn = [](float x, float y, float z) {
    const float hx = x * Mathf::Deg2Rad * 0.5f, hy = y * Mathf::Deg2Rad * 0.5f, hz = z * Mathf::Deg2Rad * 0.5f;
    return Quaternion(0, std::sin(hy), 0, std::cos(hy)) * Quaternion(std::sin(hx), 0, 0, std::cos(hx)) *
           Quaternion(0, 0, std::sin(hz), std::cos(hz));
  };
  const float values[] = {0.0f, -0.0f, 1e-40f, -1e-40f, 30.0f, -90.0f, 180.0f, 720.0f, kNaN, kInf};
  for (float x : values)
    for (float y : {0.0f, -0.0f, 45.0f})
      for (float z : values) {
        const Quaternion got = Quaternion::Euler(x, y, z), want = libraryTurn(x, y, z);
        EXPECT_TRUE(SameTurnBits(got, want)) << x << "," << y << "," << z << ": " << Show(got) << " not " << Show(want);
      }
}

// A kept angle answers as the angle of the rotation asked about, with its cosine and sine.
TEST(KeptTurns, KeptAngleAnswersForTheRotationAsked) {
  KeptAngle kept, keptTrig;
  for (const Quaternion& q : Turns()) {
    const float want = PhysicsUnits::AngleOf(q);
    const float got = kept.Of(q);
    EXPECT_TRUE(SameBits(got, want)) << Show(q) << ": " << got << " not " << want;
    float c = 0, s = 0;
    const float withTrig = keptTrig.Of(q, c, s);
    EXPECT_TRUE(SameBits(withTrig, want)) << Show(q);
    EXPECT_TRUE(SameBits(c, std::cos(want))) << Show(q) << ": cosine";
    EXPECT_TRUE(SameBits(s, std::sin(want))) << Show(q) << ": sine";
    // Asked alone after a new rotation, then with its cosine and sine: those follow too.
    EXPECT_TRUE(SameBits(kept.Of(q, c, s), want)) << Show(q);
    EXPECT_TRUE(SameBits(c, std::cos(want)) && SameBits(s, std::sin(want))) << Show(q) << ": trigonometry after";
  }
}

// A box on a child of a body stays where its object is, turned as it is, while the body is
// turned by a script, by the physics step and by its own parent, turned back to the very same
// values, and while the box's object turns on its own.
TEST_F(KeptTurnsTest, ColliderOnAChildFollowsEveryTurnOfItsBody) {
  GameObject* fleet = GameObject::Create("fleet");
  GameObject* ship = GameObject::Create("ship", fleet);
  auto* rb = ship->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  GameObject* hull = GameObject::Create("hull", ship);
  hull->transform().SetLocalPosition({2, 0, 0});
  auto* box = hull->AddComponent<BoxCollider2D>();
  box->SetSize({1, 0.2f});
  auto expectWhereTheHullIs = [&](const std::string& what) {
    const Vector3 p = hull->transform().position();
    const float turn = PhysicsUnits::AngleOf(hull->transform().rotation());
    const float c = std::fabs(std::cos(turn)), s = std::fabs(std::sin(turn));
    const Bounds2D b = box->bounds();
    EXPECT_NEAR(b.center().x, p.x, 1e-3f) << what;
    EXPECT_NEAR(b.center().y, p.y, 1e-3f) << what;
    // The solver's shapes carry a skin of 0.02 units.
    EXPECT_NEAR(b.extents().x, 0.5f * c + 0.1f * s, 0.025f) << what;
    EXPECT_NEAR(b.extents().y, 0.5f * s + 0.1f * c, 0.025f) << what;
  };
  struct Move {
    const char* what;
    std::function<void()> move;
  };
  const std::vector<Move> moves = {
      {"at rest", [] {}},
      {"ship turned by a script", [&] { ship->transform().SetLocalEulerAngles({0, 0, 90}); }},
      {"ship moved, not turned", [&] { ship->transform().SetLocalPosition({1, 1, 0}); }},
      {"ship turned back", [&] { ship->transform().SetLocalRotation(Quaternion::identity()); }},
      {"ship turned as at first", [&] { ship->transform().SetLocalEulerAngles({0, 0, 90}); }},
      {"hull turned on its own", [&] { hull->transform().SetLocalEulerAngles({0, 0, 90}); }},
      {"fleet turned", [&] { fleet->transform().SetLocalEulerAngles({0, 0, -45}); }},
      {"fleet moved", [&] { fleet->transform().SetPosition({-3, 2, 0}); }},
      {"hull turned back", [&] { hull->transform().SetLocalRotation(Quaternion::identity()); }},
      {"ship turned by a negative zero", [&] { ship->transform().SetLocalRotation({0, 0, -0.0f, 1}); }},
      {"ship spun by the physics step",
       [&] {
         rb->SetBodyType(RigidbodyType2D::Dynamic);
         rb->SetAngularVelocity(900);
       }},
      {"ship still spinning", [] {}},
      {"ship stopped", [&] { rb->SetAngularVelocity(0); }},
      {"fleet turned back", [&] { fleet->transform().SetLocalRotation(Quaternion::identity()); }},
  };
  for (const Move& m : moves) {
    m.move();
    Steps();
    expectWhereTheHullIs(m.what);
  }
}

// A body read in from its transform takes the angle of its rotation into the solver, whether
// or not it turned since it was last read.
TEST_F(KeptTurnsTest, BodyTakesTheAngleOfEveryTurnOfItsTransform) {
  GameObject* ship = MakeCircle({"ship", {0, 0}, RigidbodyType2D::Kinematic}, 0.5f);
  const Collider2D& collider = *ship->GetComponent<CircleCollider2D>();
  Transform& t = ship->transform();
  auto solver = [&] { return PhysicsWorld::FixtureOf(collider)->GetBody(); };
  const std::vector<Quaternion> turns = {Quaternion::Euler(0, 0, 30), Quaternion::Euler(0, 0, 30),
                                         Quaternion::Euler(0, 0, -60), Quaternion::identity(),
                                         Quaternion::Euler(0, 0, 30), {0, 0, -0.0f, 1}, {0, 0, 1, 0}};
  float x = 0;
  for (const Quaternion& q : turns) {
    t.SetRotation(q);
    Steps();
    EXPECT_TRUE(SameBits(solver()->GetAngle(), PhysicsUnits::AngleOf(t.rotation()))) << Show(q);
    x += 1;  // moved without turning: the angle kept must still be this one
    t.SetPosition({x, 0, 0});
    Steps();
    EXPECT_TRUE(SameBits(solver()->GetAngle(), PhysicsUnits::AngleOf(t.rotation()))) << Show(q) << ", moved";
    EXPECT_NEAR(solver()->GetPosition().x, PhysicsUnits::ToMeters(x), 1e-5f);
  }
}
