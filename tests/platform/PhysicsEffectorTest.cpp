/*
 * Measures how a trigger circle of radius 3 at the origin, carrying a PointEffector2D, changes the
 * velocity of small circles in and around it. The fixture builds that well before each test; a
 * test then sets the force, adds bodies through Body and advances the world through Steps.
 * Expected speeds are force times the 0.02 s step, which takes a mass of 1.
 */
#include <gtest/gtest.h>

#include "PhysicsTestObjects.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/physics/PointEffector2D.h"
#include "support/HeadlessFixture.h"

using namespace physics_test;

namespace {
class PhysicsEffectorTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    Time::SetTimeScaleAndStep(1, 0.02f);
    // Without a body type the well is a static collider, and as a trigger it lets bodies pass
    // through.
    GameObject* well = MakeCircle({"well", {0, 0}, std::nullopt, true}, 3);
    effector = well->AddComponent<PointEffector2D>();
  }
  void Steps(int n = 1) { Engine::RunFrames(n, 0.02f); }
  Rigidbody2D* Body(const char* name, Vector2 at, RigidbodyType2D type = RigidbodyType2D::Dynamic, int layer = 0) {
    return MakeCircle({name, at, type, false, layer}, 0.2f)->GetComponent<Rigidbody2D>();
  }

  PointEffector2D* effector = nullptr;
};

TEST_F(PhysicsEffectorTest, NegativeMagnitudePullsDynamicBodiesInside) {
  effector->SetForceMagnitude(-20);
  effector->SetDrag(2);
  Rigidbody2D* inside = Body("inside", {2, 0});
  Rigidbody2D* outside = Body("outside", {5, 0});
  Rigidbody2D* kinematic = Body("kinematic", {0, 2}, RigidbodyType2D::Kinematic);
  Steps();
  EXPECT_NEAR(inside->velocity().x, -20 * 0.02f, 1e-2f);  // one step of F / m toward the centre
  EXPECT_NEAR(inside->velocity().y, 0, 1e-5f);
  Steps(100);
  EXPECT_LT(inside->position().magnitude(), 0.5f);
  EXPECT_EQ(outside->position(), (Vector2{5, 0}));
  EXPECT_EQ(kinematic->position(), (Vector2{0, 2}));
}

TEST_F(PhysicsEffectorTest, PositiveMagnitudePushesOutAndStopsAtTheEdge) {
  effector->SetForceMagnitude(10);
  // From rest at x = 1 with acceleration 10 the body covers 5t², so its circle clears the edge at
  // x = 3.2 after about 0.66 s, or 33 of the 50 steps.
  Rigidbody2D* body = Body("body", {1, 0});
  Steps(50);
  const float x = body->position().x;
  EXPECT_GT(x, 3);
  const float speed = body->velocity().x;
  Steps(10);
  EXPECT_NEAR(body->velocity().x, speed, 1e-4f);  // outside, no force any more
}

TEST_F(PhysicsEffectorTest, ColliderMaskAndSwitchingOff) {
  effector->SetForceMagnitude(-20);
  effector->SetColliderMask(1 << 8);
  Rigidbody2D* enemy = Body("enemy", {2, 0}, RigidbodyType2D::Dynamic, 8);
  Rigidbody2D* pickup = Body("pickup", {-2, 0}, RigidbodyType2D::Dynamic, 9);
  Steps();
  EXPECT_LT(enemy->velocity().x, 0);
  EXPECT_EQ(pickup->velocity(), Vector2::zero());
  effector->SetEnabled(false);
  const Vector2 v = enemy->velocity();
  Steps();
  EXPECT_EQ(enemy->velocity(), v);
}

TEST_F(PhysicsEffectorTest, InverseModesWeakenWithDistance) {
  effector->SetForceMagnitude(-10);
  effector->SetForceMode(EffectorForceMode2D::InverseSquared);
  Rigidbody2D* near = Body("near", {1, 0});
  Rigidbody2D* far = Body("far", {0, -2});
  Steps();
  EXPECT_NEAR(near->velocity().x, -10 * 0.02f, 1e-3f);
  // At distance 2 the force is 10 / 4 = 2.5, a gain of 0.05 in one step, upward because this body
  // lies below the centre.
  EXPECT_NEAR(far->velocity().y, 10 / 4.0f * 0.02f, 1e-3f);
}

}  // namespace
