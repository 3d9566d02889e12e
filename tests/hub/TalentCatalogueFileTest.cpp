/*
 * Feeds the catalogue reader good and bad JSON, then checks the game's own table and the two-digit
 * level text. Read takes the text and a name for its messages, Load takes a path, and both return
 * the accepted entries beside a list of faults. A bad entry costs only itself, whereas an
 * unreadable file yields no entries at all. The level text needs no engine, so its test runs
 * without the fixture.
 */
#include <gtest/gtest.h>

#include "hub/TalentCatalogueFile.h"
#include "hub/TalentOrganiser.h"
#include "support/HeadlessFixture.h"

namespace {

class TalentCatalogueFileTest : public HeadlessTest {};

// Twelve entries go in: three are kept and each of the other nine gives one fault. Messages count
// from 0 over the whole input, so TOOLONG, the second entry, is entry 1.
TEST_F(TalentCatalogueFileTest, BadEntriesAreLeftOutWithAFaultAndGoodOnesKeptInOrder) {
  const TalentCatalogueTable table = TalentCatalogueFile::Read(R"({"entries": [
    {"code": "AUTO", "kind": "Talent", "maxLevel": 10, "basePrice": 100, "specialCall": "WeaponUnlock"},
    {"code": "TOOLONG", "kind": "Talent", "maxLevel": 5, "basePrice": 1},
    {"code": "DRSK", "kind": "Color", "maxLevel": 1, "basePrice": 1},
    {"code": "MAXH", "kind": "Talent", "maxLevel": 100, "basePrice": 1},
    {"code": "CRIT", "kind": "Talent", "maxLevel": -1, "basePrice": 1},
    {"code": "GLOB", "kind": "Perk", "maxLevel": 1, "basePrice": 1},
    {"code": "ENSH", "kind": "Talent", "maxLevel": 1, "basePrice": "1"},
    {"kind": "Talent", "maxLevel": 1, "basePrice": 1},
    7,
    {"code": "AUTO", "kind": "Talent", "maxLevel": 3, "basePrice": 1},
    {"code": "SHSK01", "kind": "Color", "needUnlock": true, "maxLevel": 1, "basePrice": 0, "icon": "Hull1"},
    {"code": "CURA_XL", "kind": "Currency", "maxLevel": 1, "basePrice": 2000, "specialCall": "IncreaseCurA"}
  ]})", "test.json");
  // Currency codes have no single fixed length, unlike the 4 of a Talent and the 6 of a Color:
  // CURA_XL passes here and CURA_S is in the game's table.
  ASSERT_EQ(table.entries.size(), 3u);
  EXPECT_EQ(table.entries[0].code, "AUTO");
  // The first AUTO wins: 10 stays, and the later duplicate's 3 is dropped rather than merged.
  EXPECT_EQ(table.entries[0].maxLevel, 10);
  EXPECT_EQ(table.entries[1].code, "SHSK01");
  EXPECT_TRUE(table.entries[1].needUnlock);
  EXPECT_EQ(table.entries[1].icon, "Hull1");
  EXPECT_EQ(table.entries[2].kind, ButtonType::Currency);
  ASSERT_EQ(table.faults.size(), 9u);
  EXPECT_EQ(table.faults[0], "test.json: entry 1 'TOOLONG': a Talent code has 4 characters");
  EXPECT_EQ(table.faults[1], "test.json: entry 2 'DRSK': a Color code has 6 characters");
  EXPECT_EQ(table.faults[8], "test.json: entry 9 'AUTO': the code is already used by an earlier entry");
}

TEST_F(TalentCatalogueFileTest, AMalformedOrMissingTableIsEmptyAndSaysSo) {
  EXPECT_TRUE(TalentCatalogueFile::Read("{ not json", "broken.json").entries.empty());
  EXPECT_TRUE(log.Contains("broken.json: the file: not a JSON object"));
  // A path that doesn't exist is no crash: the caller gets an empty table with one fault, which is
  // logged as well.
  const TalentCatalogueTable missing = TalentCatalogueFile::Load("/nonexistent/catalogue.json");
  EXPECT_TRUE(missing.entries.empty());
  EXPECT_EQ(missing.faults.size(), 1u);
  EXPECT_TRUE(log.Contains("/nonexistent/catalogue.json: the file: not found"));
}

TEST_F(TalentCatalogueFileTest, TheGameTableHoldsEveryCodeTheGameNamesWithItsSpecialCall) {
  const TalentCatalogueTable& table = TalentCatalogueFile::Default();
  // Faulty entries are left out of a table, so an empty fault list means that nothing in the
  // game's file was dropped.
  EXPECT_TRUE(table.faults.empty());
  const struct {
    const char* code;
    ButtonType kind;
    const char* call;
  } named[] = {{"TURR", ButtonType::Talent, "ShipRefresh"},     {"DRQT", ButtonType::Talent, "DronesQuantity"},
               {"EL00", ButtonType::Talent, "EliteListRefresh"}, {"EL03", ButtonType::Talent, "EliteListRefresh"},
               {"EL06", ButtonType::Talent, "EliteListRefresh"}, {"CURA_S", ButtonType::Currency, "IncreaseCurA"},
               {"CURC_XL", ButtonType::Currency, "IncreaseCurC"}, {"LIFB", ButtonType::Currency, "BonusLife"},
               {"CLOB", ButtonType::Currency, "BonusClover"},     {"SHSK02", ButtonType::Color, "SkinUpdate"},
               {"SHSK16", ButtonType::Color, "SkinUpdate"},       {"DRSK05", ButtonType::Color, "SkinUpdate"},
               {"DRSK08", ButtonType::Color, "SkinUpdate"},       {"CON1", ButtonType::Consumable, ""},
               {"ELTI", ButtonType::Talent, ""},                  {"BEA1", ButtonType::Talent, "ShipRefresh"}};
  for (const auto& n : named) {
    const CatalogueEntry* entry = table.Find(n.code);
    // Find gives null for an unknown code, so the test must stop here before it reads the entry.
    ASSERT_NE(entry, nullptr) << n.code;
    EXPECT_EQ(entry->kind, n.kind) << n.code;
    EXPECT_EQ(entry->specialCall, n.call) << n.code;
  }
  // The level-up gifts raise the turrets four times from 1.
  EXPECT_EQ(table.Find("TURR")->maxLevel, 5);
}

// The text is two characters wide whatever the level. Longer numbers lose their tail, so 123 reads
// the same as 12, and a negative level reads as 00. The reader's refusal of a maxLevel of 100 or
// -1 keeps table entries out of both cases.
TEST(TalentOrganiserLevelText, TwoDigitsLeadingZeroOrTheFirstTwo) {
  const struct {
    int level;
    const char* text;
  } cases[] = {{0, "00"}, {5, "05"}, {7, "07"}, {10, "10"}, {12, "12"}, {99, "99"}, {123, "12"}, {-1, "00"}};
  for (const auto& c : cases) EXPECT_EQ(TalentOrganiser::NormalizeLevelString(c.level), c.text) << c.level;
}

}  // namespace
