#include <gtest/gtest.h>

#include <cmath>

#include "run/LevelLayout.h"
#include "run/PatternTokens.h"

namespace {

TEST(LevelLayoutTest, CountsAndSpacingsTable) {
  struct Case { int a; float rate; int n; float spacing; int e; float eliteSpacing; };
  const Case cases[] = {
      {340, 5, 42, 8.095238f, 7, 48.571429f},
      {340, 7, 59, 5.762712f, 9, 37.777779f},
      {340, 1, 8, 42.5f, 1, 340},
      {340, 0, 8, 42.5f, 1, 340},      // a rate of 0 or less counts as 1
      {340, -3, 8, 42.5f, 1, 340},
      {340, 0.5f, 4, 85, 0, 0},        // no elite: no spacing worked out
      {0, 5, 0, 0, 0, 0},              // no action stretch: nothing divides by zero
      {20, 1, 0, 0, 0, 0},
      // A biome far too dense lays the most a biome may, never a billion triggers.
      {340, 1e9f, 10000, 0.034f, 10000, 0.034f},
      {20000, 100, 10000, 2, 8333, 2.4000959f},
      {340, INFINITY, 10000, 0.034f, 10000, 0.034f},
      {0, INFINITY, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const LayoutCounts k = LevelLayout::Counts(c.a, LevelLayout::Density(c.rate));
    EXPECT_EQ(k.patternTriggers, c.n) << c.a << " @ " << c.rate;
    EXPECT_FLOAT_EQ(k.patternSpacing, c.spacing) << c.a << " @ " << c.rate;
    EXPECT_EQ(k.eliteTriggers, c.e) << c.a << " @ " << c.rate;
    EXPECT_FLOAT_EQ(k.eliteSpacing, c.eliteSpacing) << c.a << " @ " << c.rate;
  }
}

std::vector<std::string> Types(const std::vector<LayoutTrigger>& triggers) {
  std::vector<std::string> types;
  for (const LayoutTrigger& t : triggers) types.push_back(t.type + "@" + std::to_string(static_cast<int>(t.x)));
  return types;
}

TEST(LevelLayoutTest, FixedTriggersPerMissionTypeAndBiome) {
  MissionDetails m;  // S 0, A 340, boss 40, wall 30, closing 20: Z = 430
  m.startpos = 100;
  using V = std::vector<std::string>;
  EXPECT_EQ(Types(LevelLayout::FixedTriggers(m, true, MissionType::Run, 1)),
            (V{"MissionStart@96", "HideClouds@92", "DisplayClouds@526", "StartLevel@104", "WallTurretsRegular@440",
               "StartWall@440", "StopWall@470", "EndLevel@530"}));
  // The fifth biome of a Run: the boss stretch instead of the wall.
  EXPECT_EQ(Types(LevelLayout::FixedTriggers(m, false, MissionType::Run, 5)),
            (V{"HideClouds@92", "DisplayClouds@526", "StartLevel@104", "Marked@440", "FinalBeam@521", "ObjCheck@529",
               "EndLevel@530"}));
  // Only a Run has a boss biome; every Infinity biome has its objective check before its end.
  EXPECT_EQ(Types(LevelLayout::FixedTriggers(m, true, MissionType::Infinity, 7)),
            (V{"MissionStart@96", "HideClouds@92", "DisplayClouds@526", "StartLevel@104", "WallTurretsRegular@440",
               "StartWall@440", "StopWall@470", "ObjCheck@529", "EndLevel@530"}));
  m.wallZone = 0;
  EXPECT_EQ(Types(LevelLayout::FixedTriggers(m, false, MissionType::Run, 2)),
            (V{"HideClouds@92", "DisplayClouds@496", "StartLevel@104", "EndLevel@500"}));
  EXPECT_EQ(Types(LevelLayout::FixedTriggers(m, true, MissionType::Obj, 0)).size(), 5u);
}

TEST(LevelLayoutTest, PatternTriggersRepeatTheTokensAndElitesSitBetween) {
  MissionDetails m;
  const LayoutCounts k = LevelLayout::Counts(m.actionZone, 5);
  const std::vector<LayoutTrigger> p = LevelLayout::PatternTriggers(m, k, {"A", "B", "C"});
  ASSERT_EQ(p.size(), 42u);
  EXPECT_EQ(p[0].type, "A");
  EXPECT_EQ(p[3].type, "A");
  EXPECT_EQ(p[41].type, "C");
  EXPECT_FLOAT_EQ(p[0].x, 6);
  EXPECT_FLOAT_EQ(p[41].x, 6 + 41 * k.patternSpacing);
  const std::vector<LayoutTrigger> e = LevelLayout::EliteTriggers(m, k);
  ASSERT_EQ(e.size(), 6u);
  EXPECT_FLOAT_EQ(e[0].x, 6 + k.eliteSpacing);
  m.shouldSpawnElites = false;
  EXPECT_TRUE(LevelLayout::EliteTriggers(m, k).empty());
}

TEST(LevelLayoutTest, RunObjectsTakeTurnsEvenlyAlongTheActionStretch) {
  MissionDetails m;
  m.startpos = 10;
  m.actionZone = 134;  // objects from 34 to 134: 100 long
  const std::vector<LayoutSpot> spots = LevelLayout::RunObjectSpots(m, {2, 1, 3});
  ASSERT_EQ(spots.size(), 6u);
  const size_t kinds[] = {0, 1, 2, 0, 2, 2};  // the kinds in turn while each has some left
  for (size_t j = 0; j < spots.size(); ++j) {
    EXPECT_EQ(spots[j].kind, kinds[j]) << j;
    EXPECT_FLOAT_EQ(spots[j].x, 34 + 100 * (static_cast<float>(j) + 0.5f) / 6) << j;
    EXPECT_LE(std::abs(spots[j].y), 3.5f) << "within a finger's reach on screen";
    if (j > 0) {
      EXPECT_NE(spots[j].y, spots[j - 1].y) << "not in one line";
    }
  }
  // Nothing asked for, or an action stretch too short for them, places nothing.
  EXPECT_TRUE(LevelLayout::RunObjectSpots(m, {0, 0}).empty());
  EXPECT_TRUE(LevelLayout::RunObjectSpots(m, {}).empty());
  m.actionZone = 30;
  EXPECT_TRUE(LevelLayout::RunObjectSpots(m, {2}).empty());
}

TEST(PatternTokensTest, ExpansionTable) {
  struct Case { std::string pattern; int level; std::vector<std::string> tokens; };
  const Case cases[] = {
      {"Hu01|Ha02|Turret01_0", 10, {"Hunter01_0", "Hammer02_1", "Turret01_0"}},
      {"Hu05", 30, {"Hunter05_0"}},
      {"Hu05", 31, {"Hunter05_1"}},
      {"Ha02", 6, {"Hammer02_0"}},
      {"Ha02", 7, {"Hammer02_1"}},
      {"HuHa03", 1, {"HunterHa_0"}},  // "Hu" is tested first; characters 3 and 4 are taken
      {"Elite|Marked", 50, {"Elite", "Marked"}},
      {"", 1, {""}},
      // Too short to carry a number: passed unchanged, the trigger reports it has no action.
      {"Hu|Ha1|Hu7", 40, {"Hu", "Ha1", "Hu7"}},
  };
  for (const Case& c : cases) EXPECT_EQ(PatternTokens::Expand(c.pattern, c.level), c.tokens) << c.pattern;
}

TEST(PatternTokensTest, TokensAreTakenCyclically) {
  const std::vector<std::string> t = {"a", "b", "c"};
  EXPECT_EQ(PatternTokens::TokenAt(t, 0), "a");
  EXPECT_EQ(PatternTokens::TokenAt(t, 4), "b");
  EXPECT_EQ(PatternTokens::TokenAt({}, 4), "");
}

}  // namespace
