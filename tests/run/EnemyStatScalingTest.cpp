#include <gtest/gtest.h>

#include <climits>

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

}  // namespace
