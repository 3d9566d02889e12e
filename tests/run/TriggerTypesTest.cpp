/*
 * The table of trigger type names is checked for size, order and lookup, and formation types for
 * how they split into a formation name and a difficulty.
 */
#include <gtest/gtest.h>

#include <set>

#include "run/TriggerTypes.h"

namespace {

TEST(TriggerTypesTest, SixtyFourDistinctTypesInTableOrder) {
  const std::set<std::string> distinct(TriggerTypes::kAll.begin(), TriggerTypes::kAll.end());
  EXPECT_EQ(distinct.size(), 64u);
  EXPECT_EQ(TriggerTypes::kAll[0], "Single");
  EXPECT_EQ(TriggerTypes::kAll[27], "Tuto10_SpecialBeam");
  // Twelve Hunter formations with two difficulties each fill 24 places, 28 to 51.
  EXPECT_EQ(TriggerTypes::kAll[28], "Hunter01_0");
  EXPECT_EQ(TriggerTypes::kAll[51], "Hunter12_1");
  EXPECT_EQ(TriggerTypes::kAll[52], "Hammer01_0");
  EXPECT_EQ(TriggerTypes::kAll[63], "Turret02_1");
  EXPECT_FALSE(TriggerTypes::IsKnown("Enemy"));
  EXPECT_FALSE(TriggerTypes::IsKnown("Additional_Turret02"));
  EXPECT_FALSE(TriggerTypes::IsKnown(""));
}

TEST(TriggerTypesTest, FormationTypesNameTheirFormationAndDifficulty) {
  std::string name;
  int diff = -1;
  ASSERT_TRUE(TriggerTypes::FormationOf("Hammer03_1", name, diff));
  EXPECT_EQ(name, "Hammer_03");
  EXPECT_EQ(diff, 1);
  ASSERT_TRUE(TriggerTypes::FormationOf("Hunter12_0", name, diff));
  EXPECT_EQ(name, "Hunter_12");
  EXPECT_EQ(diff, 0);
  // Well formed, but absent from the table, so it is refused like a type with no formation.
  EXPECT_FALSE(TriggerTypes::FormationOf("Hunter13_0", name, diff));
  EXPECT_FALSE(TriggerTypes::FormationOf("Elite", name, diff));
}

}  // namespace
