/*
 * Checks how Rigidbody2D and its colliders carry poses, forces and settings between game
 * transforms and the Box2D solver. Bodies are set up through the component interface, Steps
 * advances the engine, and the results are read back from the body, its transform or collider
 * bounds. Frame and physics step are both 0.02 s, so 50 steps make one second and expected values
 * follow from simple motion formulas. Some checks read a change immediately, while others need a
 * step or an explicit sync first.
 */
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "PhysicsTestObjects.h"
#include "platform/Engine.h"
#include "platform/Mathf.h"
#include "platform/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/HeadlessFixture.h"

using namespace physics_test;

namespace {
class PhysicsBodyTest : public HeadlessTest {
protected:
  // The base fixture is set up first, then the time scale and step are fixed. The step must match
  // the frame length in Steps, or one frame would no longer be one physics step and the sums below
  // would fail.
  void SetUp() override {
    HeadlessTest::SetUp();
    Time::SetTimeScaleAndStep(1, 0.02f);
  }
  void Steps(int n = 1) { Engine::RunFrames(n, 0.02f); }

  Rigidbody2D* Body(const std::string& name, Vector2 at, RigidbodyType2D type = RigidbodyType2D::Dynamic,
                    float radius = 0.5f) {
    return MakeCircle({name, at, type}, radius)->GetComponent<Rigidbody2D>();
  }
};

TEST_F(PhysicsBodyTest, DynamicBodyWritesItsPoseBackAndSpaceHasNoGravity) {
  Rigidbody2D* rb = Body("ship", {1, 2});
  rb->transform().SetPosition({1, 2, 7});
  rb->SetVelocity({3, 0});
  // Drag would eat into the spin. Without it, 90 degrees per second for one second is a quarter
  // turn.
  rb->SetAngularDrag(0);
  rb->SetAngularVelocity(90);
  Steps(50);
  const Vector3 p = rb->transform().position();
  EXPECT_NEAR(p.x, 4, 1e-3f);
  EXPECT_NEAR(p.y, 2, 1e-6f);  // no gravity until one is set
  EXPECT_EQ(p.z, 7);           // depth is the game's, physics keeps it
  EXPECT_NEAR(rb->transform().eulerAngles().z, 90, 0.05f);
  EXPECT_NEAR(rb->rotation(), 90, 0.05f);
}

TEST_F(PhysicsBodyTest, GravityActsScaledPerBody) {
  Physics2D::SetGravity({0, -10});
  Rigidbody2D* half = Body("half", {0, 0});
  half->SetGravityScale(0.5f);
  Rigidbody2D* none = Body("none", {5, 0});
  none->SetGravityScale(0);
  // One second at half of -10 gives -5. Gravity scale works per body, so the second one is
  // untouched.
  Steps(50);
  EXPECT_NEAR(half->velocity().y, -5, 1e-3f);
  EXPECT_EQ(none->velocity().y, 0);
}

TEST_F(PhysicsBodyTest, FastBodiesAreNotSlowedByTheSolver) {
  Rigidbody2D* rb = Body("bolt", {0, 0}, RigidbodyType2D::Dynamic, 0.05f);
  // Box2D's stock limit is 2 units of travel per step, and it cuts the velocity of a body that
  // exceeds it. Covering the full 3.8 units shows that limit is not in force here.
  rb->SetVelocity({190, 0});  // 3.8 units per step
  Steps();
  EXPECT_NEAR(rb->transform().position().x, 3.8f, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, 190, 1e-2f);
}

TEST_F(PhysicsBodyTest, KinematicBodyFollowsItsTransformAndMovePositionTravels) {
  Rigidbody2D* rb = Body("enemy", {0, 0}, RigidbodyType2D::Kinematic);
  MoveTo(rb->gameObject(), {4, 1});  // as the enemy's animation would
  Steps();
  EXPECT_EQ(rb->position(), (Vector2{4, 1}));
  rb->SetVelocity({1, 0});
  // Covering 1 unit in a single step takes 50 units per second, but that travel speed must not
  // replace the velocity of 1 that was set.
  rb->MovePosition({5, 1});
  Steps();
  EXPECT_NEAR(rb->position().x, 5, 1e-4f);
  EXPECT_NEAR(rb->transform().position().x, 5, 1e-4f);
  EXPECT_EQ(rb->velocity(), (Vector2{1, 0}));  // its own velocity is kept
}

// One row of the force table: a push applied to a body at a given angle in degrees, in world or
// body axes, and the velocity it must produce.
struct ForceCase {
  const char* label;
  float bodyAngle;
  Vector2 force;
  bool relative;
  ForceMode2D mode;
  Vector2 velocity;  // after one step of 0.02 s, mass 2
  // Lets GoogleTest print the label in failure messages instead of the raw bytes of the struct.
  friend void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.label; }
};

class BodyForces : public PhysicsBodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(BodyForces, VelocityAfterOneStep) {
  const ForceCase& c = GetParam();
  Rigidbody2D* rb = Body("ship", {0, 0});
  rb->SetMass(2);
  rb->SetRotation(c.bodyAngle);
  if (c.relative)
    rb->AddRelativeForce(c.force, c.mode);
  else
    rb->AddForce(c.force, c.mode);
  Steps();
  EXPECT_NEAR(rb->velocity().x, c.velocity.x, 1e-4f);
  EXPECT_NEAR(rb->velocity().y, c.velocity.y, 1e-4f);
  // Nothing is applied before this second step. A force that stayed on would double 0.1 to 0.2,
  // and a repeated impulse would double 2 to 4.
  Steps();
  EXPECT_NEAR(rb->velocity().x, c.velocity.x, 1e-4f);  // a force lasts one step
}

// A force gives 10 / 2 * 0.02 = 0.1, while an impulse ignores the step length and gives 4 / 2 = 2.
// In body axes, +x points to +y at 90 degrees and to -x at 180. Labels become test names, so they
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Frames, BodyForces,
    ::testing::Values(ForceCase{"WorldForce", 90, {10, 0}, false, ForceMode2D::Force, {0.1f, 0}},
                      ForceCase{"BodyFrameForce", 90, {10, 0}, true, ForceMode2D::Force, {0, 0.1f}},
                      ForceCase{"WorldImpulse", 0, {4, 0}, false, ForceMode2D::Impulse, {2, 0}},
                      ForceCase{"BodyFrameImpulse", 180, {4, 0}, true, ForceMode2D::Impulse, {-2, 0}}),
    [](const ::testing::TestParamInfo<ForceCase>& info) { return std::string(info.param.label); });

TEST_F(PhysicsBodyTest, TorqueTurnsByTheExplicitInertia) {
  Rigidbody2D* rb = Body("ship", {0, 0});
  rb->SetAngularDrag(0);
  rb->SetInertia(0.5f);
  EXPECT_EQ(rb->inertia(), 0.5f);
  rb->AddTorque(1);
  Steps();
  // Torque over inertia gives 2 radians per second squared, so one step adds 0.04 radians per
  // second. The body reports degrees, hence about 2.29.
  EXPECT_NEAR(rb->angularVelocity(), 1 / 0.5f * 0.02f * Mathf::Rad2Deg, 1e-3f);
}

TEST_F(PhysicsBodyTest, InertiaFollowsTheShapeUntilSet) {
  Rigidbody2D* rb = Body("disc", {0, 0}, RigidbodyType2D::Dynamic, 2);
  rb->SetMass(3);
  // The mass is set after the shape exists, and the inertia must follow it: 0.5 * 3 * 4 = 6.
  EXPECT_NEAR(rb->inertia(), 0.5f * 3 * 2 * 2, 1e-3f);  // a disc: m r^2 / 2
}

TEST_F(PhysicsBodyTest, DragSlowsLinearMotion) {
  Rigidbody2D* free = Body("free", {0, 0});
  Rigidbody2D* damped = Body("damped", {0, 5});
  free->SetVelocity({10, 0});
  damped->SetVelocity({10, 0});
  damped->SetDrag(2);
  Steps(50);
  EXPECT_NEAR(free->velocity().x, 10, 1e-4f);
  // Box2D divides the velocity by 1 + 0.02 * 2 in each step. After 50 steps 10 has fallen to about
  // 1.41, hence the bounds of 1 and 2.
  EXPECT_LT(damped->velocity().x, 2);
  EXPECT_GT(damped->velocity().x, 1);
}

TEST_F(PhysicsBodyTest, SwitchingBetweenKinematicAndDynamic) {
  Rigidbody2D* rb = Body("enemy", {0, 0}, RigidbodyType2D::Kinematic);
  rb->AddForce({100, 0});
  Steps();
  EXPECT_EQ(rb->velocity(), Vector2::zero());  // kinematic bodies ignore forces
  rb->SetBodyType(RigidbodyType2D::Dynamic);
  // At mass 1 this force adds 100 * 0.02 = 2. A result of 4 would mean the force given while
  // kinematic had been stored and applied late.
  rb->AddForce({100, 0});
  Steps();
  EXPECT_NEAR(rb->velocity().x, 2, 1e-4f);
  rb->SetIsKinematic(true);
  rb->SetVelocity(Vector2::zero());
  Steps();
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_EQ(rb->velocity(), Vector2::zero());
}

TEST_F(PhysicsBodyTest, SolidBodiesCollideUnlessTheirLayersIgnoreEachOther) {
  for (bool ignore : {false, true}) {
    Engine::Reset();
    // Each pass starts from a reset engine, so the scale and step that SetUp chose are set again
    // before anything moves.
    Time::SetTimeScaleAndStep(1, 0.02f);
    Physics2D::IgnoreLayerCollision(8, 9, ignore);
    Rigidbody2D* a = MakeCircle({"a", {-2, 0}, RigidbodyType2D::Dynamic, false, 8}, 0.5f)->GetComponent<Rigidbody2D>();
    MakeBox({"wall", {0, 0}, std::nullopt, false, 9}, {0.5f, 4});
    a->SetVelocity({5, 0});
    Steps(50);
    if (ignore)
      EXPECT_GT(a->position().x, 2) << "passes through";
    else
      EXPECT_LT(a->position().x, -0.7f) << "stopped by the wall";
  }
}

TEST_F(PhysicsBodyTest, CollidersOnChildrenJoinTheNearestBodyAndFollowIt) {
  GameObject* ship = GameObject::Create("ship");
  GameObject* wing = GameObject::Create("wing", ship);
  wing->transform().SetLocalPosition({2, 0, 0});
  auto* wingCollider = wing->AddComponent<CircleCollider2D>();
  EXPECT_EQ(wingCollider->attachedRigidbody(), nullptr);  // static until a body arrives
  auto* rb = ship->AddComponent<Rigidbody2D>();
  EXPECT_EQ(wingCollider->attachedRigidbody(), rb);
  rb->SetRotation(90);
  rb->SetPosition({3, 0});
  // Read before any step: setting the pose through the body must already move the child's
  // collider. The offset (2, 0) turned by 90 degrees is (0, 2), which lands at (3, 2).
  const Bounds2D b = wingCollider->bounds();
  EXPECT_NEAR(b.center().x, 3, 1e-4f);  // the wing turned a quarter round with the ship
  EXPECT_NEAR(b.center().y, 2, 1e-4f);
  Steps();
  EXPECT_NEAR(wing->transform().position().y, 2, 1e-4f);
  // Disabling the body releases its colliders without removing them. The wing stays in the world,
  // attached to nothing.
  rb->SetEnabled(false);
  EXPECT_EQ(wingCollider->attachedRigidbody(), nullptr);
  EXPECT_TRUE(wingCollider->isInWorld());
}

TEST_F(PhysicsBodyTest, ReparentingMovesAColliderToItsNewBody) {
  GameObject* ship = GameObject::Create("ship");
  auto* rb = ship->AddComponent<Rigidbody2D>();
  GameObject* part = GameObject::Create("part");
  auto* collider = part->AddComponent<CircleCollider2D>();
  GameObject* mount = GameObject::Create("mount");
  part->SetParent(mount);
  Steps();
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
  // The collider's own parent does not change here, only the one above it, so attachment has to be
  // looked up through the whole chain of ancestors.
  mount->SetParent(ship);  // an ancestor joins the ship
  Steps();
  EXPECT_EQ(collider->attachedRigidbody(), rb);
  part->SetParent(nullptr);
  Steps();
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
  EXPECT_TRUE(collider->isInWorld());
}

TEST_F(PhysicsBodyTest, WorldScaleScalesTheShapes) {
  GameObject* go = GameObject::Create("big");
  go->transform().SetLocalScale({2, 3, 1});
  auto* circle = go->AddComponent<CircleCollider2D>();
  // A circle cannot be stretched into an ellipse, so one scale has to be picked: 0.5 * 3 is a
  // radius of 1.5 and a width of 3.
  EXPECT_NEAR(circle->bounds().size().x, 3, 1e-4f);  // radius 0.5 times the larger scale
  go->transform().SetLocalScale({1, 1, 1});
  // Pushes the new scale into the physics shapes without running a step, so the bounds can be read
  // straight away.
  Physics2D::SyncTransforms();
  EXPECT_NEAR(circle->bounds().size().x, 1, 1e-4f);
}

TEST_F(PhysicsBodyTest, CopiesTakeTheSettingsAndMakeTheirOwnBody) {
  GameObject* model = GameObject::Create("model");
  // While inactive, the model has no solver body, so its mass, type and radius live in the
  // components alone. The copy builds its own body from them once activated.
  model->SetActive(false);
  auto* rb = model->AddComponent<Rigidbody2D>();
  rb->SetMass(3);
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  model->AddComponent<CircleCollider2D>()->SetRadius(2);
  GameObject* copy = Instantiate(model);
  ASSERT_NE(copy, nullptr);
  copy->SetActive(true);
  EXPECT_FALSE(rb->hasBody());
  auto* copyRb = copy->GetComponent<Rigidbody2D>();
  EXPECT_TRUE(copyRb->hasBody());
  EXPECT_EQ(copyRb->mass(), 3);
  EXPECT_TRUE(copyRb->isKinematic());
  EXPECT_EQ(copy->GetComponent<CircleCollider2D>()->attachedRigidbody(), copyRb);
  EXPECT_NEAR(copy->GetComponent<CircleCollider2D>()->bounds().size().x, 4, 1e-4f);
}

TEST_F(PhysicsBodyTest, ValuesThatAreNotNumbersAreRefused) {
  Rigidbody2D* rb = Body("ship", {1, 1});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  rb->SetVelocity({nan, 0});
  rb->AddForce({0, nan});
  rb->SetMass(nan);
  EXPECT_TRUE(log.Contains("Rigidbody2D.velocity on 'ship': not a number, ignored"));
  EXPECT_EQ(rb->mass(), 1);
  rb->transform().SetPosition({nan, 0, 0});
  Steps(2);
  // Two steps ran with the bad transform but the message appears once, so it is not repeated every
  // step. The body meanwhile stays at its last good position.
  EXPECT_EQ(log.Count("its transform is not a number"), 1u);
  EXPECT_EQ(rb->position(), (Vector2{1, 1}));
  rb->transform().SetPosition({2, 1, 0});
  Steps();
  EXPECT_EQ(rb->position(), (Vector2{2, 1}));  // and the world is still sound
}

}  // namespace

// The solver's step profile is filled from its step timer: with the game's silent timer in
// place of the library's it reads all zeros however long the step, so no step read the clock.
TEST_F(PhysicsBodyTest, SolverStepsWithoutReadingTheClock) {
  // Circles of radius 0.5 stand one unit apart in a 20 by 15 grid, so neighbours touch, and their
  // differing velocities give the solver real contact work.
  for (int i = 0; i < 300; ++i) {
    Rigidbody2D* rb = Body("crowd" + std::to_string(i), {static_cast<float>(i % 20), static_cast<float>(i / 20)});
    rb->SetVelocity({1, static_cast<float>(i % 3)});
  }
  Steps(3);
  ASSERT_NE(PhysicsWorld::SolverWorld(), nullptr);
  const b2Profile& profile = PhysicsWorld::SolverWorld()->GetProfile();
  EXPECT_EQ(profile.step, 0.0f);
  EXPECT_EQ(profile.collide, 0.0f);
  EXPECT_EQ(profile.solve, 0.0f);
  EXPECT_EQ(profile.solveVelocity, 0.0f);
}

// A body below a parent (plain, or turned and scaled) moves and turns by the solver: its
// transform follows the solver body step after step, and what hangs below it derives its world
// values from the pose written back, as a fresh derivation gives them.
TEST_F(PhysicsBodyTest, BodyBelowAParentWritesItsPoseBackThroughIt) {
  struct Motion {
    const char* what;
    Vector2 velocity;
    float spin;  // degrees per second
  };
  const Motion motions[] = {{"moving", {3, -1}, 0}, {"turning", {0, 0}, 90}, {"moving and turning", {3, -1}, 90}};
  for (bool plainParent : {true, false}) {
    for (const Motion& m : motions) {
      const std::string what = std::string(m.what) + (plainParent ? " below a plain parent" : " below a turned one");
      GameObject* wave = GameObject::Create("wave");
      wave->transform().SetPosition({5, -3, 0});
      if (!plainParent) {
        wave->transform().SetEulerAngles({0, 0, 30});
        wave->transform().SetLocalScale({2, 2, 1});
      }
      Rigidbody2D* rb = Body("ship", {0, 0});
      rb->gameObject()->SetParent(wave);
      // Set after parenting and in world space, so the ship starts at (1, 2) below either parent
      // and the same end position holds for both.
      rb->transform().SetPosition({1, 2, 0});
      GameObject* gun = GameObject::Create("gun", rb->gameObject());
      gun->transform().SetLocalPosition({1, 0, 0});
      const float startAngle = rb->transform().eulerAngles().z;
      rb->SetAngularDrag(0);
      rb->SetVelocity(m.velocity);
      rb->SetAngularVelocity(m.spin);
      for (int i = 0; i < 50; ++i) {
        Steps();
        const Vector3 p = rb->transform().position();
        EXPECT_NEAR(p.x, rb->position().x, 1e-4f) << what << ", step " << i;
        EXPECT_NEAR(p.y, rb->position().y, 1e-4f) << what << ", step " << i;
        // Exact equality is intended. The gun's cached world position must come from the pose just
        // written back, through the same arithmetic as transforming its local offset (1, 0, 0)
        // directly.
        const Vector3 g = gun->transform().position(), fresh = rb->transform().TransformPoint({1, 0, 0});
        EXPECT_TRUE(g.x == fresh.x && g.y == fresh.y && g.z == fresh.z) << what << ", step " << i;
      }
      const Vector3 p = rb->transform().position();
      // Fifty steps are one second, so the ship ends a full velocity away from its start: (4, 1)
      // for the moving cases.
      EXPECT_NEAR(p.x, 1 + m.velocity.x, 1e-3f) << what;
      EXPECT_NEAR(p.y, 2 + m.velocity.y, 1e-3f) << what;
      // Euler angles wrap at 360, so the angles are compared by their shortest difference rather
      // than by plain subtraction.
      EXPECT_NEAR(Mathf::DeltaAngle(startAngle + m.spin, rb->transform().eulerAngles().z), 0, 0.05f) << what;
      // The next case puts its ship on the same starting point, where one left behind would
      // overlap it and push it off course.
      Destroy(wave);
      Steps();
    }
  }
}
