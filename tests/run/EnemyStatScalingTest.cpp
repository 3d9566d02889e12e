#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <future>

#include "combat/Mine_Stat.h"
#include "hub/MissionTracker.h"

#include "run/EnemyStatScaling.h"

namespace {

TEST(EnemyStatScalingTest, StatTableByLevel) {
  // Normal life, Turret life (designer life 300), damage of an enemy with InitDamage 10, the
  // same as a wall.
  struct Case { int level; int normal; int turret; int damage; int wallDamage; };
  const Case cases[] = {
      {1, 50, 150, 2, 1}, {2, 107, 214, 2, 1}, {4, 123, 246, 12, 5},
      {10, 187, 374, 19, 7}, {30, 751, 1502, 75, 30}, {75, 17156, 34312, 1716, 686},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnemyStatScaling::Scale("Normal", c.level, 999, 10).lifeRounded, c.normal) << c.level;
    EXPECT_EQ(EnemyStatScaling::Scale("Turret", c.level, 300, 10).lifeRounded, c.turret) << c.level;
    EXPECT_EQ(EnemyStatScaling::Scale("Normal", c.level, 999, 10).damage, c.damage) << c.level;
    EXPECT_EQ(EnemyStatScaling::Scale("Wall", c.level, 999, 10).damage, c.wallDamage) << c.level;
  }
}

TEST(EnemyStatScalingTest, CategoriesBaseLifeAndTheLowLevelDamage) {
  EXPECT_EQ(EnemyStatScaling::Scale("Wall", 1, 999, 10).lifeRounded, 100);
  EXPECT_EQ(EnemyStatScaling::Scale("Elite", 1, 800, 10).lifeRounded, 400);
  EXPECT_EQ(EnemyStatScaling::Scale("Elite", 2, 800, 10).lifeRounded, 858);  // 857.6
  EXPECT_EQ(EnemyStatScaling::Scale("", 1, 800, 10).lifeRounded, 800);       // none: its own life
  EXPECT_EQ(EnemyStatScaling::Scale("Other", 1, 800, 10).lifeRounded, 800);
  for (int level : {1, 2, 3}) EXPECT_EQ(EnemyStatScaling::Scale("Normal", level, 0, 40).damage, 2);
  EXPECT_EQ(EnemyStatScaling::Scale("Normal", 4, 0, 40).damage, 49);
  // A boss keeps the fraction of its life.
  EXPECT_FLOAT_EQ(EnemyStatScaling::Scale("Elite", 2, 1001, 1).life, 1001 * 1.072f);
}

TEST(EnemyStatScalingTest, LongInfinityRunsHoldAtTheLargestInt) {
  EXPECT_LT(EnemyStatScaling::Scale("Normal", 243, 0, 10).lifeRounded, INT_MAX);
  EXPECT_EQ(EnemyStatScaling::Scale("Normal", 300, 0, 10).lifeRounded, INT_MAX);
  const ScaledStats far = EnemyStatScaling::Scale("Turret", 5000, 0, 10);  // float overflow
  EXPECT_EQ(far.lifeRounded, INT_MAX);
  EXPECT_EQ(far.damage, INT_MAX);
}

// A level from a broken table or save must not freeze the game: the growth loops end once
// their value is infinite (or zero), with the results the whole loop would give.
TEST(EnemyStatScalingTest, HugeLevelsEndTheGrowthLoopsWithTheSameResults) {
  struct Results { float grown, mine, zero; int normal, turretDamage, reward; };
  auto all = [](int level) {
    return Results{EnemyStatScaling::Grow(100, level), Mine_Stat::LifeForLevel(50, level),
                   EnemyStatScaling::Grow(0, level), EnemyStatScaling::Scale("Normal", level, 0, 10).lifeRounded,
                   EnemyStatScaling::Scale("Turret", level, 300, 10).damage,
                   MissionTracker::CalcMultiplier(level, 200, 1.02f)};
  };
  auto run = std::async(std::launch::async, all, INT_MAX);
  // The whole loops take seconds a call; the stopped ones a few hundred steps.
  ASSERT_EQ(run.wait_for(std::chrono::seconds(1)), std::future_status::ready) << "a growth loop ran to the level";
  const Results huge = run.get(), far = all(20000);
  EXPECT_TRUE(std::isinf(huge.grown));
  EXPECT_TRUE(std::isinf(huge.mine));
  EXPECT_EQ(huge.zero, 0.0f);
  EXPECT_EQ(huge.normal, INT_MAX);
  EXPECT_EQ(huge.turretDamage, INT_MAX);
  EXPECT_EQ(huge.reward, INT_MAX);
  EXPECT_EQ(far.grown, huge.grown);
  EXPECT_EQ(far.mine, huge.mine);
  EXPECT_EQ(far.reward, huge.reward);
}

}  // namespace
