/*
 * Checks TalentOrganiser from both of its sides: the catalogue of ButtonParameter entries and the
 * two save strings kept in the player data. A talent record is six characters, a four-character
 * code and two digits; a colour record is eight, a six-character code and two digits. Most tests
 * fill one side, call a static method and read the other side or the log. Catalogue entries must
 * exist before the call, because without them the sum and the string writer take a different path.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/PlayerSettings.h"
#include "core/SavableManager.h"
#include "hub/ButtonParameter.h"
#include "hub/CatalogueFixture.h"
#include "hub/TalentOrganiser.h"
#include "support/HeadlessFixture.h"

namespace {

using CatalogueFixture::MakeEntry;

class TalentOrganiserTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The save strings and the currency need a player record, so a fresh one is made after the
    // base set-up and dropped before the base tear-down, in reverse order.
    SavableManager::PlayerData = std::make_unique<PlayerSettings>();
  }
  void TearDown() override {
    SavableManager::PlayerData.reset();
    HeadlessTest::TearDown();
  }
};

TEST_F(TalentOrganiserTest, TheLevelSumCountsOnlyTalentsThatAreNotTurretsLeadershipOrElites) {
  MakeEntry("AUTO", ButtonType::Talent, 10, 100, "", 3);
  MakeEntry("LASE", ButtonType::Talent, 5, 100, "WeaponUnlock", 2);
  MakeEntry("TURR", ButtonType::Talent, 5, 100, "ShipRefresh", 4);
  MakeEntry("ELIT", ButtonType::Talent, 5, 100, "", 5);
  MakeEntry("EL03", ButtonType::Talent, 1, 100, "EliteListRefresh", 1);
  MakeEntry("SHSK02", ButtonType::Color, 1, 100, "SkinUpdate", 1);
  MakeEntry("CON1", ButtonType::Consumable, 99, 100, "", 7);
  MakeEntry("CURA_S", ButtonType::Currency, 1, 100, "IncreaseCurA", 1);
  // AUTO 3 plus LASE 2. TURR, ELIT and EL03 are talents too but are left out by their codes; the
  // last three entries are left out by their type.
  EXPECT_EQ(TalentOrganiser::TotalTalentLevelsSum(), 5);

  // An entry whose object is gone no longer counts.
  Destroy(ButtonParameter::Find("LASE")->gameObject());
  Step();
  // The 5 from before less the 2 levels of LASE.
  EXPECT_EQ(TalentOrganiser::TotalTalentLevelsSum(), 3);
}

TEST_F(TalentOrganiserTest, WithoutACatalogueTheSumIsReadFromTheTalentStringWithTheSameExclusions) {
  SavableManager::SetStringTalentTree("AUTO03LASE02TURR04ELIT05EL0301EL0601CRIT-1MAXH 7");
  // AUTO03 and LASE02 give 5. The last two records add nothing: a lenient number parse would read
  // them as -1 and 7 and give 11.
  EXPECT_EQ(TalentOrganiser::TotalTalentLevelsSum(), 5);
}

TEST_F(TalentOrganiserTest, StringsAreReadIntoTheCatalogueByRecordWithTwoDigitLevelsOnly) {
  ButtonParameter* autoCanon = MakeEntry("AUTO", ButtonType::Talent, 10);
  ButtonParameter* health = MakeEntry("MAXH", ButtonType::Talent, 5);
  ButtonParameter* crit = MakeEntry("CRIT", ButtonType::Talent, 10, 100, "", 4);
  ButtonParameter* spec = MakeEntry("SPEC", ButtonType::Talent, 10, 100, "", 2);
  ButtonParameter* potion = MakeEntry("CON1", ButtonType::Consumable, 99, 50, "", 3);
  ButtonParameter* hull = MakeEntry("SHSK02", ButtonType::Color, 1);
  ButtonParameter* drone = MakeEntry("DRSK03", ButtonType::Color, 1, 100, "", 1);
  // A level above the maximum loads as the maximum; "-1" and " 7" are no levels; a
  // consumable named in the talent string is left alone; a partial record at the end is
  // ignored.
  SavableManager::SetStringTalentTree("AUTO07MAXH12CRIT-1SPEC 7CON199GHST03AUT");
  // Cut by eights this is SHSK02 with 01, DRSK03 with x1 and NOPE00 with 01, which is why the log
  // names the unknown colour NOPE00.
  SavableManager::SetStringColorSelect("SHSK0201DRSK03x1NOPE0001");
  TalentOrganiser::UpdateAllButtonParameters();
  EXPECT_EQ(autoCanon->TalentLevel(), 7);
  EXPECT_EQ(health->TalentLevel(), 5);
  // The next three levels are those given to MakeEntry: a skipped record leaves the entry as it
  // was and does not reset it to 0.
  EXPECT_EQ(crit->TalentLevel(), 4);
  EXPECT_EQ(spec->TalentLevel(), 2);
  EXPECT_EQ(potion->TalentLevel(), 3);
  EXPECT_EQ(hull->TalentLevel(), 1);
  EXPECT_EQ(drone->TalentLevel(), 1);
  EXPECT_TRUE(log.Contains("the talent record \"CRIT-1\" has no two-digit level, skipped"));
  EXPECT_TRUE(log.Contains("the talent record \"SPEC 7\" has no two-digit level, skipped"));
  EXPECT_TRUE(log.Contains("the colour record \"DRSK03x1\" has no two-digit level, skipped"));
  EXPECT_TRUE(log.Contains("No Button Parameter found for :GHST"));
  EXPECT_TRUE(log.Contains("No Button Parameter found for Color:NOPE00"));
}

TEST_F(TalentOrganiserTest, OneEntryIsWrittenAtItsOwnRecordOrAppendedAfterTheLastWholeRecord) {
  ButtonParameter* laser = MakeEntry("LASE", ButtonType::Talent, 10, 100, "", 7);
  ButtonParameter* skin = MakeEntry("DRSK05", ButtonType::Color, 1, 100, "", 1);
  MakeEntry("CON2", ButtonType::Consumable, 99, 50, "", 1);
  const struct {
    const char* before;
    const char* after;
  } talents[] = {
      {"AUTO01LASE02TURR01", "AUTO01LASE07TURR01"},
      // "LASE" inside another record's digits is no match: the real record is replaced.
      {"XLASE0LASE02", "XLASE0LASE07"},
      // Not present: appended; a damaged partial record at the end is cut first.
      {"AUTO01TURR01", "AUTO01TURR01LASE07"},
      {"AUTO01TURR0", "AUTO01LASE07"},
      {"", "LASE07"},
  };
  // The rows share one entry at level 7, so each expected string holds LASE07. In the fourth row
  // 11 characters hold one whole record, so the string is cut to 6 before the append. The last row
  // leaves LASE07 behind, which the consumable check at the end relies on.
  for (const auto& c : talents) {
    SavableManager::SetStringTalentTree(c.before);
    TalentOrganiser::SingleUpdateSaveString(*laser);
    EXPECT_EQ(SavableManager::StringTalentTree(), c.after) << c.before;
  }
  EXPECT_TRUE(log.Contains("Current TalentSaveString does not contain the occurence :LASE"));

  // DRSK01 shares its first four characters with DRSK05; the match must use all six, or the wrong
  // skin would be overwritten.
  SavableManager::SetStringColorSelect("SHSK0101DRSK0100");
  TalentOrganiser::SingleUpdateSaveString(*skin);
  EXPECT_EQ(SavableManager::StringColorSelect(), "SHSK0101DRSK0100DRSK0501");
  EXPECT_TRUE(log.Contains("Current ColorSaveString does not contains the occurence :DRSK05"));
  // Level 0 is written as 00 in the same place; the record is not removed.
  skin->SetTalentLevel(0);
  TalentOrganiser::SingleUpdateSaveString(*skin);
  EXPECT_EQ(SavableManager::StringColorSelect(), "SHSK0101DRSK0100DRSK0500");

  // A consumable is in neither string.
  TalentOrganiser::SingleUpdateSaveString(*ButtonParameter::Find("CON2"));
  EXPECT_EQ(SavableManager::StringTalentTree(), "LASE07");
}

TEST_F(TalentOrganiserTest, BothStringsAreWrittenFromTheCatalogueInItsOrderOrFromItsDataWithoutOne) {
  // No catalogue (a direct run): a new player's strings from the catalogue's data.
  TalentOrganiser::CreateStringFromButtonParameters();
  const std::string talents = SavableManager::StringTalentTree();
  const std::string colors = SavableManager::StringColorSelect();
  // The loops below slice by fixed width, so one stray character would shift each record after it.
  ASSERT_EQ(talents.size() % 6, 0u);
  ASSERT_EQ(colors.size() % 8, 0u);
  std::string owned;
  for (size_t i = 0; i < talents.size(); i += 6)
    if (talents.compare(i + 4, 2, "00") != 0) owned += talents.substr(i, 6);
  EXPECT_EQ(owned, "AUTO01TURR01EL0001EL0101EL0201EL0401EL0501");
  owned.clear();
  for (size_t i = 0; i < colors.size(); i += 8)
    if (colors.compare(i + 6, 2, "00") != 0) owned += colors.substr(i, 8);
  EXPECT_EQ(owned, "SHSK0101DRSK0101");

  MakeEntry("TURR", ButtonType::Talent, 5);
  MakeEntry("CON1", ButtonType::Consumable, 99, 50, "", 4);
  MakeEntry("DRSK01", ButtonType::Color, 1);
  MakeEntry("MAXH", ButtonType::Talent, 10, 100, "", 10);
  MakeEntry("CURA_S", ButtonType::Currency, 1, 100, "IncreaseCurA");
  MakeEntry("SHSK04", ButtonType::Color, 1);
  // TURR and DRSK01 were made without a level, like SHSK04, yet come out as 01 where SHSK04 gets
  // 00: they are among the entries a new player owns. MAXH10 shows a level that fills both digits.
  TalentOrganiser::CreateStringFromButtonParameters();
  EXPECT_EQ(SavableManager::StringTalentTree(), "TURR01MAXH10");
  EXPECT_EQ(SavableManager::StringColorSelect(), "DRSK0101SHSK0400");
}

TEST_F(TalentOrganiserTest, APurchaseNeedsTheWholePriceAndAnExactPriceLeavesNothing) {
  SavableManager::SetCurrencyA(580);
  // One short is refused and leaves the money untouched.
  EXPECT_FALSE(TalentOrganiser::BuyProcess(581));
  EXPECT_TRUE(log.Contains("Not enough A curency"));
  EXPECT_EQ(SavableManager::CurrencyA(), 580);
  EXPECT_TRUE(TalentOrganiser::BuyProcess(580));
  EXPECT_EQ(SavableManager::CurrencyA(), 0);
}

TEST_F(TalentOrganiserTest, OwnedShipSkinsAreCountedAndTheEliteGiftsGoThroughTheUpgrade) {
  MakeEntry("SHSK01", ButtonType::Color, 1);
  MakeEntry("SHSK02", ButtonType::Color, 1, 100, "", 1);
  MakeEntry("SHSK03", ButtonType::Color, 1);
  MakeEntry("DRSK02", ButtonType::Color, 1, 100, "", 1);
  // SHSK02 by its level and SHSK01 although it was made without one; DRSK02 is owned but is no
  // ship skin.
  EXPECT_EQ(TalentOrganiser::NumberOfShipUnlocked(), 2);

  ButtonParameter* elite = MakeEntry("EL03", ButtonType::Talent, 1, 100, "EliteListRefresh");
  TalentOrganiser::EliteRefresh(2);
  EXPECT_EQ(elite->TalentLevel(), 1);
  // The gift reaches the save string as well as the entry, with no separate save call.
  EXPECT_EQ(SavableManager::StringTalentTree(), "EL0301");
  EXPECT_TRUE(log.Contains("L'élite : EL03 a été débloqué."));
  TalentOrganiser::EliteRefresh(3);
  EXPECT_TRUE(log.Contains("No button for Elite Refresh: EL06"));
  EXPECT_EQ(TalentOrganiser::TotalTalentAmount(), 0);
}

}  // namespace
