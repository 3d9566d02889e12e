/*
 * Checks how a catalogue entry prices itself, scales a currency pack, limits its level and
 * registers under its code, then what a grant does to the save. Entries come from MakeEntry, so a
 * test sees them after they have woken and registered. Global state links the steps: the player
 * level comes from the talent entries that exist, lookups go through one dictionary, and grants
 * made by TalentOrganiser land in SavableManager. Setup order therefore matters, above all which
 * entry registers first and whether a UIManager exists yet.
 */
#include <gtest/gtest.h>

#include "platform/ui/Text.h"

#include <climits>
#include <memory>

#include "core/NotBuiltYet.h"
#include "core/PlayerSettings.h"
#include "core/SavableManager.h"
#include "hub/ButtonParameter.h"
#include "hub/CatalogueFixture.h"
#include "hub/PlayerDataFixture.h"
#include "hub/TalentOrganiser.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "support/HeadlessFixture.h"

namespace {

using CatalogueFixture::MakeEntry;

class ButtonParameterTest : public PlayerDataTest {
protected:
  // Talent entries that make a talent-level sum of `sum` (player level from it).
  static void TalentSum(int sum) {
    // Splits the sum into entries of at most 99 levels, the maximum each one is given. 474 becomes
    // four entries at 99 and one at 78, coded T100 to T104; a sum of 0 makes none. The running
    // number keeps the codes distinct, since a second live entry with the same code would not be
    // registered.
    for (int i = 0; sum > 0; ++i) {
      const int level = sum > 99 ? 99 : sum;
      MakeEntry("T" + std::to_string(100 + i), ButtonType::Talent, 99, 1, "", level);
      sum -= level;
    }
  }
};

TEST_F(ButtonParameterTest, PricesFollowTheirCurveInSinglePrecisionToTheNearestTenHalvesToEven) {
  const struct {
    int base, maxLevel, level, price;
    ButtonType kind;
  } cases[] = {
      {100, 10, 0, 100, ButtonType::Talent},  {100, 10, 1, 180, ButtonType::Talent},
      {100, 10, 2, 320, ButtonType::Talent},  {100, 10, 3, 580, ButtonType::Talent},
      {100, 10, 5, 1890, ButtonType::Talent}, {100, 5, 1, 120, ButtonType::Talent},  // 11.5 goes to 12
      {100, 5, 2, 130, ButtonType::Talent},   {250, 3, 1, 290, ButtonType::Talent},
      {100, 1, 1, 120, ButtonType::Color},    {75, 99, 40, 75, ButtonType::Consumable},
      {2000, 1, 1, 2000, ButtonType::Currency},
      // Far up the steep curve the price holds at the largest int instead of wrapping.
      {1000000000, 99, 99, INT_MAX, ButtonType::Talent},
  };
  for (const auto& c : cases) {
    // The maximum level is not part of the code, so level 1 of 10 and level 1 of 5 at base 100
    // share one. The price is read through the returned pointer, not through a lookup, so each
    // case still tests its own entry.
    ButtonParameter* entry = MakeEntry("P" + std::to_string(c.base) + "_" + std::to_string(c.level) + "_" +
                                           std::to_string(static_cast<int>(c.kind)),
                                       c.kind, c.maxLevel, c.base, "", c.level);
    EXPECT_EQ(entry->TalentPrice(), c.price) << c.base << " at level " << c.level << " of " << c.maxLevel;
  }
}

// Level 3 gives 100 x 1.2 x 1.2 = 144 and level 11 gives 100 x 1.2^10, about 619. Level 0 pays the
// same as level 1, so the factor never drops below one. The IncreaseCurC pack stays at 100
// whatever the level.
TEST_F(ButtonParameterTest, ACurrencyAPackGrowsByOnePointTwoPerPlayerLevelAboveOne) {
  const struct {
    int talentSum, level, gain;
  } cases[] = {{0, 0, 100}, {1, 1, 100}, {7, 2, 120}, {22, 3, 144}, {474, 11, 619}};
  for (const auto& c : cases) {
    // Talent entries left from the previous case would add to this sum and raise the player level.
    Engine::Reset();
    TalentSum(c.talentSum);
    ButtonParameter* pack = MakeEntry("CURA_S", ButtonType::Currency, 1, 100, "IncreaseCurA");
    ButtonParameter* other = MakeEntry("CURC_S", ButtonType::Currency, 1, 100, "IncreaseCurC");
    EXPECT_EQ(pack->CurrencyGain(), c.gain) << "level " << c.level;
    EXPECT_EQ(other->CurrencyGain(), 100);
  }
}

TEST_F(ButtonParameterTest, TheLevelIsHeldToZeroAndTheMaximumAndALevelUpStopsThere) {
  ButtonParameter* entry = MakeEntry("MAXH", ButtonType::Talent, 5);
  // Both ends are held, but the test expects a message just for the upper one: 9 becomes 5 with a
  // log line, -3 becomes 0.
  entry->SetTalentLevel(9);
  EXPECT_EQ(entry->TalentLevel(), 5);
  EXPECT_TRUE(log.Contains("Level set too high for : MAXH"));
  entry->SetTalentLevel(-3);
  EXPECT_EQ(entry->TalentLevel(), 0);
  entry->SetTalentLevel(5);
  entry->TalentLevelUp();
  EXPECT_EQ(entry->TalentLevel(), 5);
  EXPECT_TRUE(log.Contains("MAXH already at maxLevel :5"));
  // A currency pack at its maximum says nothing.
  ButtonParameter* pack = MakeEntry("CURA_M", ButtonType::Currency, 1, 300, "IncreaseCurA", 1);
  pack->TalentLevelUp();
  EXPECT_FALSE(log.Contains("CURA_M already"));
}

TEST_F(ButtonParameterTest, NineEntriesStartAtLevelOneAndTheFirstLiveRegistrationWins) {
  // MakeEntry writes level 0 here, so the 1 comes from the entry itself as it wakes.
  for (const char* code : {"EL00", "EL01", "EL02", "EL04", "EL05", "AUTO", "TURR"})
    EXPECT_EQ(MakeEntry(code, ButtonType::Talent, 5)->TalentLevel(), 1) << code;
  for (const char* code : {"DRSK01", "SHSK01"}) EXPECT_EQ(MakeEntry(code, ButtonType::Color, 1)->TalentLevel(), 1) << code;
  for (const char* code : {"EL03", "EL06", "LASE"}) EXPECT_EQ(MakeEntry(code, ButtonType::Talent, 5)->TalentLevel(), 0) << code;
  EXPECT_EQ(MakeEntry("DRSK02", ButtonType::Color, 1)->TalentLevel(), 0);

  ButtonParameter* first = ButtonParameter::Find("LASE");
  ButtonParameter* second = MakeEntry("LASE", ButtonType::Talent, 9);
  EXPECT_EQ(ButtonParameter::Find("LASE"), first);
  // Once the first entry's object is gone, a new registration takes its place in the order.
  Destroy(first->gameObject());
  // The destroyed object is gone after this step. The second entry was refused when it woke and is
  // not promoted by itself, so the lookup finds nothing until it registers again.
  Step();
  EXPECT_EQ(ButtonParameter::Find("LASE"), nullptr);
  second->AddToGlobalDictionnary();
  EXPECT_EQ(ButtonParameter::Find("LASE"), second);
  // Nine codes that start at level 1, then EL03 and EL06, were registered before LASE, which makes
  // its index 11. DRSK02 came later, so a replacement appended at the end would not be found here.
  EXPECT_EQ(ButtonParameter::globalTalentDictionnary.Keys()[11], "LASE");
}

TEST_F(ButtonParameterTest, SpecialCallsChangeTheSaveAndCurrencyPacksPayOnlyWithTheHubInterface) {
  ButtonParameter* curA = MakeEntry("CURA_L", ButtonType::Currency, 1, 800, "IncreaseCurA", 1);
  ButtonParameter* curC = MakeEntry("CURC_L", ButtonType::Currency, 1, 50, "IncreaseCurC", 1);
  ButtonParameter* life = MakeEntry("LIFB", ButtonType::Currency, 1, 1, "BonusLife", 1);
  ButtonParameter* clover = MakeEntry("CLOB", ButtonType::Currency, 1, 1, "BonusClover", 1);
  SavableManager::SetCurrencyA(0);
  SavableManager::SetCurrencyC(70);

  // No UIManager exists yet, so these two grants must leave both balances alone.
  TalentOrganiser::ProvideUpgrade(*curA);
  TalentOrganiser::ProvideUpgrade(*curC);
  EXPECT_EQ(SavableManager::CurrencyA(), 0);
  EXPECT_EQ(SavableManager::CurrencyC(), 70.0f);

  UIManager* ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
  ui->currencyCAmount = GameObject::Create("CurrencyC")->AddComponent<Text>();
  // A pack at its maximum level still pays on each grant.
  TalentOrganiser::ProvideUpgrade(*curA);
  TalentOrganiser::ProvideUpgrade(*curA);
  // 70 plus 50 would be 120, but currency C stops at 100.
  TalentOrganiser::ProvideUpgrade(*curC);
  EXPECT_EQ(SavableManager::CurrencyA(), 1600);
  EXPECT_EQ(SavableManager::CurrencyC(), 100.0f);
  // The top bar shows what the packs paid.
  EXPECT_EQ(ui->currencyCAmount->text(), "100");
  // Currency A never wraps.
  SavableManager::SetCurrencyA(INT_MAX - 10);
  TalentOrganiser::ProvideUpgrade(*curA);
  EXPECT_EQ(SavableManager::CurrencyA(), INT_MAX);

  const int lives = SavableManager::BonusLifeAmount();
  TalentOrganiser::ProvideUpgrade(*life);
  TalentOrganiser::ProvideUpgrade(*clover);
  EXPECT_EQ(SavableManager::BonusLifeAmount(), lives + 1);
  EXPECT_TRUE(SavableManager::BonusClover());
  // Packs are in neither string.
  EXPECT_EQ(SavableManager::StringTalentTree().find("LIFB"), std::string::npos);
  EXPECT_EQ(SavableManager::StringColorSelect().find("CLOB"), std::string::npos);
}

}  // namespace
