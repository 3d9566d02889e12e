#include <gtest/gtest.h>

#include "hub/TalentCatalogueFile.h"
#include "hub/TalentOrganiser.h"
#include "support/HeadlessFixture.h"

namespace {

class TalentCatalogueFileTest : public HeadlessTest {};

TEST_F(TalentCatalogueFileTest, BadEntriesAreSkippedWithADiagnosticAndGoodOnesKeptInOrder) {
  const TalentCatalogueTable table = TalentCatalogueFile::Read(R"({
    "talents": [{"code": "AUTO", "level": 1}, {"code": "TOOLONG", "level": 0}, {"code": "MAXH", "level": 100},
                {"code": "CRIT", "level": -1}, {"code": "GLOB", "level": "1"}, {"level": 2}, 7,
                {"code": "TURR", "level": 1}],
    "colors": [{"code": "SHSK01", "level": 1}, {"code": "DRSK", "level": 1}]
  })", "test.json");
  ASSERT_EQ(table.talents.size(), 2u);
  EXPECT_EQ(table.talents[0].code, "AUTO");
  EXPECT_EQ(table.talents[1].code, "TURR");
  ASSERT_EQ(table.colors.size(), 1u);
  EXPECT_EQ(table.colors[0].code, "SHSK01");
  EXPECT_EQ(log.Count("skipped"), 7u);
}

TEST_F(TalentCatalogueFileTest, AMalformedOrMissingTableIsEmptyAndSaysSo) {
  EXPECT_TRUE(TalentCatalogueFile::Read("{ not json", "broken.json").talents.empty());
  EXPECT_TRUE(log.Contains("broken.json: not a JSON object"));
  const TalentCatalogueTable missing = TalentCatalogueFile::Load("/nonexistent/talents.json");
  EXPECT_TRUE(missing.talents.empty());
  EXPECT_TRUE(log.Contains("talent table '/nonexistent/talents.json' not found"));
}

TEST_F(TalentCatalogueFileTest, TheGameTableHoldsEveryCodeTheStatisticsReadWithANewPlayersLevels) {
  const TalentCatalogueTable& table = TalentCatalogueFile::Default();
  int levelOne = 0;
  for (const CatalogueLevel& entry : table.talents) levelOne += entry.level == 1;
  EXPECT_EQ(levelOne, 7);  // AUTO, TURR and the elites EL00, EL01, EL02, EL04, EL05
  for (const char* code : {"AUTO", "LASE", "TURR", "MAXH", "CRIT", "SPEC", "ELTI", "EL06"}) {
    bool found = false;
    for (const CatalogueLevel& entry : table.talents) found |= entry.code == code;
    EXPECT_TRUE(found) << code;
  }
}

TEST(TalentOrganiserLevelText, TwoDigitsLeadingZeroOrTheFirstTwo) {
  const struct {
    int level;
    const char* text;
  } cases[] = {{0, "00"}, {5, "05"}, {12, "12"}, {99, "99"}, {123, "12"}};
  for (const auto& c : cases) EXPECT_EQ(TalentOrganiser::NormalizeLevelString(c.level), c.text) << c.level;
}

}  // namespace
