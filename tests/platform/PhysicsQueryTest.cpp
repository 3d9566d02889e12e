/*
 * Checks what ray casts, overlap tests, 3D ray intersections and the layer tables of Physics2D
 * answer for small hand-placed scenes. Objects come from MakeBox and MakeCircle, and the queries
 * follow without a frame being run, so these tests also pin down which changes are visible at once
 * and which wait for SyncTransforms. Results go either into a caller's buffer, whose size caps the
 * count, or into a returned value or vector; the Names helpers turn filled buffers into name lists
 * for comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsTestObjects.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/physics/Physics2D.h"
#include "support/HeadlessFixture.h"

using namespace physics_test;

namespace {
class PhysicsQueryTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    Time::SetTimeScaleAndStep(1, 0.02f);
  }
  // Boxes of 1 x 1 centred at x = 6, 2, 4 (made in that order) on the x axis.
  void MakeRow() {
    // The creation order differs from the order along x, so a query that merely kept creation
    // order would fail the sorting checks.
    for (float x : {6.0f, 2.0f, 4.0f}) MakeBox({"box" + std::to_string(static_cast<int>(x)), {x, 0}}, {1, 1});
  }
  static std::vector<std::string> Names(const RaycastHit2D* hits, int n) {
    std::vector<std::string> out;
    // Reads the collider of n hits without testing it, so n must not exceed the count the cast
    // returned.
    for (int i = 0; i < n; ++i) out.push_back(hits[i].collider->name());
    return out;
  }
  static std::vector<std::string> Names(const std::vector<Ref<Collider2D>>& colliders, int n) {
    std::vector<std::string> out;
    // An empty slot becomes "-", so a missing result shows up as a failed comparison instead of a
    // null access.
    for (int i = 0; i < n; ++i) out.push_back(colliders[i] ? colliders[i]->name() : "-");
    return out;
  }
};

using Strings = std::vector<std::string>;

// --- ray casts -----------------------------------------------------------------------------

TEST_F(PhysicsQueryTest, RaycastSortsByDistanceAndTruncates) {
  MakeRow();
  RaycastHit2D hits[3];
  // The near faces stand half a unit before the centres, at x = 1.5, 3.5 and 5.5. Distances are
  // measured to those faces, and fraction is distance over the ray's length: 3.5 / 100 = 0.035 for
  // box4.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100, Physics2D::AllLayers, hits, 3), 3);
  EXPECT_EQ(Names(hits, 3), (Strings{"box2", "box4", "box6"}));
  EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4f);
  EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-4f);
  EXPECT_NEAR(hits[0].normal.x, -1, 1e-4f);
  EXPECT_NEAR(hits[1].fraction, 3.5f / 100, 1e-5f);

  RaycastHit2D two[2];
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {2, 0}, 100, Physics2D::AllLayers, two, 2), 2);  // the direction's length does not matter
  EXPECT_EQ(Names(two, 2), (Strings{"box2", "box4"}));
  // A length of 4 reaches the faces at 1.5 and 3.5 but not the one at 5.5.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 4, Physics2D::AllLayers, hits, 3), 2);  // up to the distance only
  // No room for hits and a direction of zero length both yield a count of 0.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100, Physics2D::AllLayers, hits, 0), 0);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 0}, 100, Physics2D::AllLayers, hits, 3), 0);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
}

TEST_F(PhysicsQueryTest, RayFromInsideAColliderReportsItAtTheOrigin) {
  MakeRow();
  RaycastHit2D hits[3];
  // The origin lies within box4, which spans 3.5 to 4.5. Going left, the ray then meets the right
  // face of box2 at x = 2.5, hence 4.2 - 2.5 = 1.7 for the second hit.
  ASSERT_EQ(Physics2D::Raycast({4.2f, 0.1f}, {-1, 0}, 10, Physics2D::AllLayers, hits, 3), 2);
  EXPECT_EQ(Names(hits, 2), (Strings{"box4", "box2"}));
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[0].fraction, 0);
  EXPECT_EQ(hits[0].point, (Vector2{4.2f, 0.1f}));
  EXPECT_EQ(hits[0].normal, (Vector2{1, 0}));  // against the ray
  EXPECT_NEAR(hits[1].distance, 1.7f, 1e-4f);
}

TEST_F(PhysicsQueryTest, ColliderSwitchedOffIsInvisibleAtOnce) {
  MakeRow();
  GameObject* box2 = GameObject::Find("box2");
  box2->GetComponent<BoxCollider2D>()->SetEnabled(false);
  // With box2 out, the nearest face is that of box4; deactivating that whole object must have the
  // same effect as disabling a collider and leave box6.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider->name(), "box4");
  GameObject::Find("box4")->SetActive(false);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider->name(), "box6");
  box2->GetComponent<BoxCollider2D>()->SetEnabled(true);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider->name(), "box2");
  EXPECT_EQ(Physics2D::OverlapPoint({2, 0})->name(), "box2");
}

TEST_F(PhysicsQueryTest, RaycastHonoursLayersAndTriggers) {
  MakeBox({"near", {2, 0}, std::nullopt, true, 8}, {1, 1});  // a trigger on layer 8
  MakeBox({"hidden", {3, 0}, std::nullopt, false, 2}, {1, 1});  // "Ignore Raycast"
  MakeBox({"far", {5, 0}, std::nullopt, false, 9}, {1, 1});
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider->name(), "near");
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, 1 << 9).collider->name(), "far");
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 10).size(), 2u);  // not the Ignore Raycast layer
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 10, Physics2D::AllLayers).size(), 3u);
  Physics2D::SetQueriesHitTriggers(false);
  // The trigger drops out through the global setting and layer 2 through the default mask, so the
  // farthest box is the first hit.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider->name(), "far");

  ContactFilter2D filter;  // a filter decides triggers itself
  filter.SetLayerMask((1 << 8) | (1 << 9));
  std::vector<RaycastHit2D> results(5);
  // The global setting is still off here, yet the trigger counts, because the filter's own
  // useTriggers is what applies.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, filter, results, 20), 2);
  filter.useTriggers = false;
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, filter, results, 20), 1);
  EXPECT_EQ(results[0].collider->name(), "far");
}

// --- overlaps ------------------------------------------------------------------------------

TEST_F(PhysicsQueryTest, OverlapColliderFillsTheGivenCapacityInJoinOrder) {
  GameObject* blast = MakeCircle({"blast", {0, 0}, RigidbodyType2D::Kinematic, true}, 2);
  // Centres run from x = -1 to 1 in steps of 0.5, well inside the blast circle of radius 2. That
  // circle itself is not among its own results.
  for (int i = 0; i < 5; ++i) MakeCircle({"e" + std::to_string(i), {0.5f * i - 1, 0}}, 0.3f);
  MakeCircle({"outside", {5, 0}}, 0.3f);
  std::vector<Ref<Collider2D>> results(3);
  const auto& circle = *blast->GetComponent<CircleCollider2D>();
  EXPECT_EQ(Physics2D::OverlapCollider(circle, ContactFilter2D{}, results), 3);
  EXPECT_EQ(Names(results, 3), (Strings{"e0", "e1", "e2"}));
  std::vector<Ref<Collider2D>> roomy(10);
  EXPECT_EQ(circle.OverlapCollider(ContactFilter2D{}, roomy), 5);
  EXPECT_FALSE(roomy[5]);  // left as it was
  std::vector<Ref<Collider2D>> none;
  EXPECT_EQ(Physics2D::OverlapCollider(circle, ContactFilter2D{}, none), 0);
}

TEST_F(PhysicsQueryTest, OverlapFiltersByLayerAndTrigger) {
  GameObject* blast = MakeCircle({"blast", {0, 0}}, 2);
  MakeCircle({"enemy", {1, 0}, std::nullopt, false, 8}, 0.3f);
  MakeCircle({"wellZone", {-1, 0}, std::nullopt, true, 8}, 0.3f);
  MakeCircle({"friend", {0, 1}, std::nullopt, false, 9}, 0.3f);
  std::vector<Ref<Collider2D>> results(10);
  ContactFilter2D filter;
  filter.SetLayerMask(1 << 8);
  // Layer 8 holds enemy and wellZone; friend is on layer 9. Clearing useTriggers then removes
  // wellZone, leaving one.
  EXPECT_EQ(blast->GetComponent<CircleCollider2D>()->OverlapCollider(filter, results), 2);
  filter.useTriggers = false;
  EXPECT_EQ(blast->GetComponent<CircleCollider2D>()->OverlapCollider(filter, results), 1);
  EXPECT_EQ(results[0]->name(), "enemy");
  blast->GetComponent<CircleCollider2D>()->SetEnabled(false);
  // A disabled collider overlaps nothing, even when it is the one asking.
  EXPECT_EQ(blast->GetComponent<CircleCollider2D>()->OverlapCollider(filter, results), 0);
}

TEST_F(PhysicsQueryTest, CircleAndPointOverlapsSeeChangesAtOnce) {
  GameObject* mine = MakeCircle({"mine", {0, 0}}, 0.5f);
  MakeBox({"crate", {3, 0}}, {1, 1});
  EXPECT_FALSE(Physics2D::OverlapPoint({1, 0}));
  mine->GetComponent<CircleCollider2D>()->SetRadius(1.5f);  // no step in between
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0})->name(), "mine");
  MoveTo(mine, {10, 0});
  EXPECT_TRUE(Physics2D::OverlapPoint({1, 0}));  // a moved transform is read by the next step...
  Physics2D::SyncTransforms();                   // ...or when asked
  EXPECT_FALSE(Physics2D::OverlapPoint({1, 0}));
  // The circle spans x = 3 to 9, reaching crate, which ends at 3.5, and mine, which begins at 8.5.
  // Both lie 2.5 from its centre, and the single-result call below gives mine, the first made.
  EXPECT_EQ(Physics2D::OverlapCircleAll({6, 0}, 3).size(), 2u);
  EXPECT_EQ(Physics2D::OverlapCircle({6, 0}, 3)->name(), "mine");
  EXPECT_EQ(Physics2D::OverlapCircle({6, 0}, 3, 1 << 8), nullptr);
  EXPECT_EQ(Physics2D::OverlapPointAll({3.4f, 0.4f}).size(), 1u);
  // Boxes overlap exactly where they are drawn: the solver's skin does not count.
  EXPECT_FALSE(Physics2D::OverlapCircle({4.015f, 0}, 0.5f));
  // Its left edge at 3.49 enters the crate, whose right face is at 3.5; the circle before it ended
  // at 3.515, a gap of 0.015.
  EXPECT_EQ(Physics2D::OverlapCircle({3.99f, 0}, 0.5f)->name(), "crate");

  Physics2D::SetAutoSyncTransforms(true);  // then every query reads moved transforms first
  MoveTo(mine, {0, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0})->name(), "mine");
  EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}).collider->name(), "mine");
}

// --- 3D rays -------------------------------------------------------------------------------

TEST_F(PhysicsQueryTest, RayIntersectionMeetsCollidersAtTheirDepthNearestFirst) {
  for (float z : {5.0f, 2.0f, 8.0f}) {
    GameObject* go = MakeCircle({"at" + std::to_string(static_cast<int>(z)), {0, 0}}, 1);
    // MakeCircle places objects at z = 0, so the depth is set afterwards; the intersection must
    // see it without a sync.
    go->transform().SetPosition({0, 0, z});
  }
  const Ray down({0, 0, -10}, {0, 0, 1});
  const std::vector<RaycastHit2D> hits = Physics2D::GetRayIntersectionAll(down);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->name(), "at2");
  EXPECT_EQ(hits[2].collider->name(), "at8");
  EXPECT_NEAR(hits[0].distance, 12, 1e-4f);
  // From z = -10 the planes lie 12, 15 and 18 away, so a limit of 14 leaves the first.
  EXPECT_EQ(Physics2D::GetRayIntersection(down, 14).collider->name(), "at2");
  EXPECT_EQ(Physics2D::GetRayIntersectionAll(down, 14).size(), 1u);

  // A slanted ray crosses z = 2 at x = 1.2 (outside) and z = 5 at x = 0.3 (inside).
  const Ray slanted({1.8f, 0, 0}, {-0.3f, 0, 1});
  // At z = 8 the ray is at x = -0.6, also inside a circle, so at5 must win by being nearer.
  const RaycastHit2D hit = Physics2D::GetRayIntersection(slanted);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "at5");
  EXPECT_NEAR(hit.point.x, 0.3f, 1e-4f);
  RaycastHit2D one[1];
  EXPECT_EQ(Physics2D::GetRayIntersection(down, Physics2D::Infinity, Physics2D::AllLayers, one, 1), 1);
  EXPECT_FALSE(Physics2D::GetRayIntersection(Ray({0, 0, -10}, {1, 0, 0})));  // parallel to the planes
}

// --- layers -------------------------------------------------------------------------------

TEST_F(PhysicsQueryTest, LayerNamesMasksAndMatrix) {
  EXPECT_EQ(Physics2D::NameToLayer("Default"), 0);
  EXPECT_EQ(Physics2D::NameToLayer("Ignore Raycast"), 2);
  Physics2D::SetLayerName(8, "Enemy");
  Physics2D::SetLayerName(9, "Pickup");
  EXPECT_EQ(Physics2D::NameToLayer("Enemy"), 8);
  EXPECT_EQ(Physics2D::LayerToName(9), "Pickup");
  EXPECT_EQ(Physics2D::NameToLayer("Nothing"), -1);
  // An unknown name adds no bit and logs a message; the known ones still count.
  EXPECT_EQ(Physics2D::GetMask({"Enemy", "Pickup", "Nothing"}), (1 << 8) | (1 << 9));
  EXPECT_TRUE(log.Contains("no layer is named 'Nothing'"));

  Physics2D::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(8), ~(1 << 9));
  // Layer 3 now collides with itself alone. The matrix is symmetric, so layer 0 must ignore layer
  // 3 too, though its own mask was not set.
  Physics2D::SetLayerCollisionMask(3, 1 << 3);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 3));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, 3));
  Physics2D::IgnoreLayerCollision(40, 1);
  EXPECT_TRUE(log.Contains("layer 40 is outside 0..31"));

  Engine::Reset();  // between tests everything returns to its defaults
  EXPECT_EQ(Physics2D::NameToLayer("Enemy"), -1);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9));
  EXPECT_EQ(Physics2D::gravity(), Vector2::zero());
}

TEST_F(PhysicsQueryTest, DeclaredLayerSetupSurvivesResets) {
  static bool declared = false;  // the set-up lives for the whole program, as a game's would
  // The guard keeps the callback from being registered again if this test is repeated in one
  // process.
  if (!declared) {
    declared = true;
    Physics2D::AddLayerSetup([] {
      Physics2D::SetLayerName(30, "TestProbe");
      Physics2D::IgnoreLayerCollision(30, 30);
    });
  }
  EXPECT_EQ(Physics2D::NameToLayer("TestProbe"), 30);
  // Undoes one setting by hand, so that the last check passes only if Reset ran the declared
  // set-up again after restoring the defaults.
  Physics2D::IgnoreLayerCollision(30, 30, false);
  Engine::Reset();
  EXPECT_EQ(Physics2D::NameToLayer("TestProbe"), 30);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(30, 30));
}

}  // namespace
