/*
 * Checks the bounds, shapes and repeatability of the global random generator. Each test starts
 * from a fixed seed, so a run draws the same numbers every time.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/Random.h"

namespace {

// Leaves the global generator as the test found it.
class RandomTest : public testing::Test {
protected:
  void SetUp() override {
    // The state must be read before seeding, or TearDown would put back the test's seed instead of
    // the earlier state.
    saved_ = Random::state();
    Random::Seed(1234);
  }
  void TearDown() override { Random::SetState(saved_); }

private:
  RandomState saved_;
};

}  // namespace

TEST_F(RandomTest, IntRangeExcludesTheSecondBound) {
  struct Case {
    int first, second;
    std::set<int> expected;
  };
  // The second bound is left out in either direction, so 5 to 2 gives 5, 4 and 3. Equal bounds
  // give that one value. With 300 draws over at most three values, missing one is practically
  // impossible.
  const Case cases[] = {
      {0, 3, {0, 1, 2}}, {5, 2, {5, 4, 3}}, {-150, -153, {-150, -151, -152}}, {4, 4, {4}}, {7, 8, {7}}, {-1, 1, {-1, 0}},
  };
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(Random::Range(c.first, c.second));
    EXPECT_EQ(seen, c.expected) << c.first << ".." << c.second;
  }
  for (int i = 0; i < 100; ++i) {
    // The distance between these bounds does not fit in an int, so this covers the widest range in
    // both directions.
    int v = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
    EXPECT_GT(Random::Range(INT_MAX, INT_MIN), INT_MIN);
  }
}

TEST_F(RandomTest, FloatRangeIsInclusiveInEitherOrder) {
  for (int i = 0; i < 2000; ++i) {
    float v = Random::Range(0.4f, 0.6f);
    ASSERT_GE(v, 0.4f);
    ASSERT_LE(v, 0.6f);
    float r = Random::Range(1.0f, -1.0f);
    ASSERT_GE(r, -1.0f);
    ASSERT_LE(r, 1.0f);
    float u = Random::Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST_F(RandomTest, PointsLieInOrOnTheUnitShapes) {
  for (int i = 0; i < 500; ++i) {
    ASSERT_LE(Random::InsideUnitCircle().sqrMagnitude(), 1.0f);
    ASSERT_LE(Random::InsideUnitSphere().sqrMagnitude(), 1.0f);
    ASSERT_NEAR(Random::OnUnitCircle().magnitude(), 1.0f, 1e-5f);
  }
}

TEST_F(RandomTest, SameSeedAndStateGiveTheSameSequence) {
  auto draw = [] {
    std::vector<int> v;
    for (int i = 0; i < 20; ++i) v.push_back(Random::Range(0, 1000));
    return v;
  };
  Random::Seed(42);
  std::vector<int> first = draw();
  Random::Seed(42);
  EXPECT_EQ(draw(), first);
  Random::Seed(43);
  EXPECT_NE(draw(), first);

  // Taken partway through a sequence, to show that a saved state resumes from that point and not
  // from the seed.
  RandomState mid = Random::state();
  std::vector<int> after = draw();
  Random::SetState(mid);
  EXPECT_EQ(draw(), after);

  Random::SetState(RandomState{});  // all zero would repeat 0 forever
  std::set<uint32_t> raw;
  for (int i = 0; i < 10; ++i) raw.insert(Random::NextUInt());
  EXPECT_GT(raw.size(), 5u);
}
