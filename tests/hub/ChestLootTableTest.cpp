// The chest draw: tiers by rarity, the substitutions in order, the set of chests.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/PlayerSettings.h"
#include "core/SavableManager.h"
#include "hub/ChestLootTable.h"
#include "platform/Random.h"
#include "support/HeadlessFixture.h"

namespace {

using Loot = ChestLootTable::Loot;

// Gives the largest float under a positive x, so Below(90) is the last draw before a boundary at
// 90. A negative x would move up toward zero instead.
float Below(float x) { return std::nextafter(x, 0.0f); }

// A source that hands out the given tier draws and entry picks in turn (the last repeats).
ChestLootTable::LootRandom Scripted(std::vector<float> percents, std::vector<int> picks) {
  // The lists and positions are held by shared pointers, so a copy of the returned source
  // continues the same sequence instead of starting over.
  auto p = std::make_shared<std::vector<float>>(std::move(percents));
  auto i = std::make_shared<std::vector<int>>(std::move(picks));
  auto pn = std::make_shared<size_t>(0), in = std::make_shared<size_t>(0);
  // The old position is used before it advances and is held at the last element. Both lists need
  // at least one element, because size() - 1 wraps on an empty one. The pick ignores the range it
  // is given, so a script must name an index that exists in the tier it reaches.
  return {[p, pn] { return (*p)[std::min((*pn)++, p->size() - 1)]; },
          [i, in](int) { return (*i)[std::min((*in)++, i->size() - 1)]; }};
}

// Where a code sits: a rarity and a tier draw that reach its tier, and its first index.
struct Place {
  int rarity;
  float percent;
  int index;
};
// Searches the tiers from High to Legendary and returns the first match, so a code present in two
// tiers is placed in the more common one.
Place PlaceOf(const std::string& code) {
  const std::vector<std::string>* tiers[] = {&ChestLootTable::HighChanceTab, &ChestLootTable::MediumChanceTab,
                                             &ChestLootTable::LowChanceTab, &ChestLootTable::LegendaryTab};
  // Draw 0 falls in the first tier with weight for rarities 0, 1 and 2: High, Medium and Low.
  // Legendary is never first, so it is reached with rarity 3 and a draw of 50, well past that
  // rarity's Low share of 10.
  const Place reach[] = {{0, 0.0f, 0}, {1, 0.0f, 0}, {2, 0.0f, 0}, {3, 50.0f, 0}};
  for (int t = 0; t < 4; ++t)
    for (size_t k = 0; k < tiers[t]->size(); ++k)
      if ((*tiers[t])[k] == code) return {reach[t].rarity, reach[t].percent, static_cast<int>(k)};
  // The failure is recorded without stopping the test, which goes on with a zeroed place, the
  // first High entry.
  ADD_FAILURE() << code << " is in no tier";
  return {};
}

class ChestLootTableTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    SavableManager::PlayerData = std::make_unique<PlayerSettings>();
    // Level 3 (talent sum 22) with room in every currency: nothing is substituted.
    SavableManager::SetStringTalentTree("BOLT22");
    SavableManager::SetCurrencyA(1000);
    SavableManager::SetCurrencyC(10.0f);
  }
  void TearDown() override {
    // The save is static and would otherwise outlive the test that made it.
    SavableManager::PlayerData.reset();
    HeadlessTest::TearDown();
  }

  // A chest whose five slots all draw `code`.
  static Loot AllOf(const std::string& code) {
    const Place at = PlaceOf(code);
    return ChestLootTable::ProvideLootString(at.rarity, Scripted({at.percent}, {at.index}));
  }
};

TEST_F(ChestLootTableTest, EachTierStartsWhereThePreviousWeightsEnd) {
  // The first entry of each tier names it.
  const std::string first[] = {"CURA_S", "CURA_M", "CURA_L", "CURA_XL"};
  struct Case {
    int rarity;
    float r;
    int tier;
  };
  // The boundaries follow from the weights: 90, 9, 1 and 0 for rarity 0, the same 90, 9 and 1
  // shifted up one tier for rarity 1, then Low 90 with Legendary 10 for rarity 2, and Low 10 with
  // Legendary 90 for rarity 3. A draw equal to a boundary belongs to the next tier.
  const Case cases[] = {
      {0, 0.0f, 0},          {0, Below(90), 0},  {0, 90.0f, 1},       {0, Below(99), 1},   {0, 99.0f, 2},
      {0, Below(100), 2},  // weight 0: the top of the range never reaches Legendary
      {1, 0.0f, 1},          {1, Below(90), 1},  {1, 90.0f, 2},       {1, Below(99), 2},   {1, 99.0f, 3},
      {2, 0.0f, 2},          {2, Below(90), 2},  {2, 90.0f, 3},       {2, Below(100), 3},
      {3, 0.0f, 2},          {3, Below(10), 2},  {3, 10.0f, 3},       {3, Below(100), 3},
  };
  for (const Case& c : cases) {
    const Loot loot = ChestLootTable::ProvideLootString(c.rarity, Scripted({c.r}, {0}));
    for (const std::string& code : loot) EXPECT_EQ(code, first[c.tier]) << "rarity " << c.rarity << " r " << c.r;
  }
}

TEST_F(ChestLootTableTest, ARarityOutsideTheTableIsReadAsTheNearest) {
  // Rarity 7 draws as 3 (Low below 10), -2 as 0 (never Legendary, even at the top).
  EXPECT_EQ(ChestLootTable::ProvideLootString(7, Scripted({5.0f}, {0}))[0], "CURA_L");
  EXPECT_EQ(ChestLootTable::ProvideLootString(7, Scripted({10.0f}, {0}))[0], "CURA_XL");
  EXPECT_EQ(ChestLootTable::ProvideLootString(-2, Scripted({Below(100)}, {0}))[0], "CURA_L");
  EXPECT_EQ(ChestLootTable::ProvideLootString(-2, Scripted({50.0f}, {0}))[0], "CURA_S");
  EXPECT_TRUE(log.Contains("chest rarity 7 is outside 0 to 3"));
}

TEST_F(ChestLootTableTest, TheGameDrawIsBelowAHundredAndKeepsRaritiesInTheirTiers) {
  // As a float, 0xFFFFFFFF rounds up to 2^32, so plain scaling would give exactly 100, past the
  // last weight. 0xFFFFFF00 is the largest float below 2^32 and tests the step just under that.
  EXPECT_EQ(ChestLootTable::PercentFromBits(0u), 0.0f);
  EXPECT_LT(ChestLootTable::PercentFromBits(0xFFFFFFFFu), 100.0f);
  EXPECT_LT(ChestLootTable::PercentFromBits(0xFFFFFF00u), 100.0f);

  // The fixed seed makes the draws repeatable. 400 chests of five slots are 2000 draws per rarity,
  // so even a one percent tier is expected about 20 times.
  Random::Seed(11);
  std::set<std::string> codes[4];
  for (int i = 0; i < 400; ++i)
    for (int rarity = 0; rarity < 4; ++rarity)
      for (const std::string& code : ChestLootTable::ProvideLootString(rarity)) codes[rarity].insert(code);
  for (const std::string& code : codes[0]) EXPECT_NE(ChestLootTable::ProvideRarity(code), 3) << code;
  // Rarities 2 and 3 hold Low and Legendary codes, and "CURA_M" only where a second clover
  // of a chest was changed.
  for (int rarity : {2, 3})
    for (const std::string& code : codes[rarity])
      EXPECT_TRUE(ChestLootTable::ProvideRarity(code) >= 2 || code == "CURA_M") << rarity << " " << code;
  EXPECT_TRUE(codes[3].count("CLOB"));
  EXPECT_TRUE(codes[1].count("CURA_XL"));
}

TEST_F(ChestLootTableTest, SubstitutionsApplyInOrderAloneAndChained) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::string drawn;
    std::string held;
  };
  // Results feed the next rule and keep their size: with lives and currency A both capped, LIFB
  // becomes CURA_L and then CURC_L. With A capped and C full, CURA_S turns to CURC_S and back.
  // Clover comes after the currency rules, since its CURA_L stays even when A is capped, and
  // unlimited clover takes precedence over owned clover. Currency C needs level 3: a sum of 21 is
  // too low, and TURR05 with BOLT20 would reach it if the turret counted.
  const std::vector<Case> cases = {
      {"nothing to change", [] {}, "CURC_M", "CURC_M"},
      {"98 lives keep the life", [] { SavableManager::SetBonusLifeAmount(98); }, "LIFB", "LIFB"},
      {"99 lives", [] { SavableManager::SetBonusLifeAmount(99); }, "LIFB", "CURA_L"},
      {"currency A at the cap's edge", [] { SavableManager::SetCurrencyA(99999998); }, "CURA_M", "CURA_M"},
      {"currency A capped", [] { SavableManager::SetCurrencyA(99999999); }, "CURA_M", "CURC_M"},
      {"currency A capped, XL", [] { SavableManager::SetCurrencyA(99999999); }, "CURA_XL", "CURC_XL"},
      {"currency C at 100", [] { SavableManager::SetCurrencyC(100.0f); }, "CURC_L", "CURA_L"},
      {"currency C just under 100", [] { SavableManager::SetCurrencyC(99.5f); }, "CURC_L", "CURC_L"},
      {"level 2", [] { SavableManager::SetStringTalentTree("BOLT21"); }, "CURC_S", "CURA_S"},
      {"the turret count is not in the level", [] { SavableManager::SetStringTalentTree("TURR05BOLT20"); }, "CURC_XL", "CURA_XL"},
      {"unlimited currency C", [] { SavableManager::SetInfiniteGraviton(true); }, "CURC_M", "CURA_M"},
      {"capped lives, then capped A", [] { SavableManager::SetBonusLifeAmount(99); SavableManager::SetCurrencyA(99999999); }, "LIFB", "CURC_L"},
      {"A capped and C full: back to A", [] { SavableManager::SetCurrencyA(99999999); SavableManager::SetCurrencyC(100.0f); }, "CURA_S", "CURA_S"},
      {"A capped, level 0", [] { SavableManager::SetCurrencyA(99999999); SavableManager::SetStringTalentTree(""); }, "CURA_L", "CURA_L"},
      {"unlimited clover", [] { SavableManager::SetInfiniteClover(true); }, "CLOB", "CURA_L"},
      {"unlimited clover, then capped A", [] { SavableManager::SetInfiniteClover(true); SavableManager::SetCurrencyA(99999999); }, "CLOB", "CURA_L"},
      {"clover owned", [] { SavableManager::SetBonusClover(true); }, "CLOB", "CURA_M"},
      {"clover owned and unlimited", [] { SavableManager::SetBonusClover(true); SavableManager::SetInfiniteClover(true); }, "CLOB", "CURA_L"},
  };
  for (const Case& c : cases) {
    // Runs the fixture setup again for a new save; otherwise a cap or flag set by one case would
    // still hold in the next.
    SetUp();
    c.setUp();
    const Place at = PlaceOf(c.drawn);
    const Loot loot = ChestLootTable::ProvideLootString(at.rarity, Scripted({at.percent}, {at.index}));
    // Just the first slot is compared, because the later slots of a clover chest are also changed
    // by the one-per-chest rule.
    EXPECT_EQ(loot[0], c.held) << c.name;
  }
}

TEST_F(ChestLootTableTest, OneCloverPerChestAndPerSet) {
  // Every slot draws "CLOB": only the first keeps it.
  EXPECT_EQ(AllOf("CLOB"), (Loot{"CLOB", "CURA_M", "CURA_M", "CURA_M", "CURA_M"}));

  // A set of two chests, each with one clover in its third slot: the second becomes "CURA_M".
  const Place clover = PlaceOf("CLOB");
  // Two chests of five slots use ten draws, so positions 2 and 7 are the third slot of each.
  std::vector<float> percents(10, clover.percent);
  std::vector<int> picks(10, 0);  // "CURA_XL"
  picks[2] = picks[7] = clover.index;
  const std::vector<Loot> set = ChestLootTable::ProvideLootStrings({3, 3}, Scripted(percents, picks));
  ASSERT_EQ(set.size(), 2u);
  EXPECT_EQ(set[0][2], "CLOB");
  EXPECT_EQ(set[1][2], "CURA_M");
  EXPECT_EQ(set[1][0], "CURA_XL");
}

TEST_F(ChestLootTableTest, TheLevelIsReadAtEveryDraw) {
  // A sum of 2 is below level 3 and 22 reaches it. The save changes between two draws with nothing
  // reset, so a remembered level would fail the second check.
  SavableManager::SetStringTalentTree("BOLT02");
  EXPECT_EQ(AllOf("CURC_S")[0], "CURA_S");
  SavableManager::SetStringTalentTree("BOLT22");
  EXPECT_EQ(AllOf("CURC_S")[0], "CURC_S");
}

TEST_F(ChestLootTableTest, RarityOfACode) {
  EXPECT_EQ(ChestLootTable::ProvideRarity("CURC_S"), 0);
  EXPECT_EQ(ChestLootTable::ProvideRarity("CURA_M"), 1);
  EXPECT_EQ(ChestLootTable::ProvideRarity("LIFB"), 2);
  EXPECT_EQ(ChestLootTable::ProvideRarity("CLOB"), 3);
  // A code found in no tier reports 3, the same answer as a Legendary one.
  EXPECT_EQ(ChestLootTable::ProvideRarity("nothing"), 3);
}

}  // namespace
