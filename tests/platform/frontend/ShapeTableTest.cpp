/*
 * Checks how a JSON shape table is parsed and searched, and what gets logged about input it cannot
 * use. Two tests share one deliberately flawed table, one for lookups and one for the rejected
 * entries; the others try unreadable input and the game's own data file. Each test creates its
 * LogCapture before reading a table, because the messages it checks are written during the read.
 */
#include <gtest/gtest.h>

#include "platform/GameData.h"
#include "platform/Log.h"
#include "platform/frontend/ShapeTable.h"

namespace {
// Four entries survive reading: the first Hull_0, the two patterns and Bullet. The other four are
// rejected for one fault each. Log messages count entries from zero, so the nameless one is entry
// 6; reordering the list breaks that expectation.
const char* kTable = R"({
  "background": "#102030",
  "sortingLayers": ["Back", "Default", "Front"],
  "shapes": [
    {"name": "Hull_0", "shape": "ship", "color": "#ff0000"},
    {"name": "Hull_*", "shape": "diamond", "color": "#00ff00"},
    {"name": "Hu*", "shape": "circle", "color": "#0000ff"},
    {"name": "Bullet", "shape": "bolt", "size": [0.5, 0.2], "width": 0.3, "layer": "Front", "order": 4},
    {"name": "NoShape", "shape": "blob"},
    {"name": "BadColour", "color": "not a colour"},
    {"shape": "rect"},
    {"name": "Hull_0", "shape": "rect"}
  ]})";
}  // namespace

TEST(ShapeTableTest, NamesFindTheirEntryExactThenByTheLongestPattern) {
  LogCapture log;
  const ShapeTable table = ShapeTable::Read(kTable, "test");
  struct Case {
    const char* name;
    const char* shape;
  } cases[] = {
      {"Hull_0", "ship"},          // exact, and the first of two entries
      {"Hull_0(Clone)", "ship"},   // a copy is drawn as its original
      {"Hull_7", "diamond"},       // the longer of two patterns
      {"Hulk", "circle"},
      {"Bullet(Clone)(Clone)", "bolt"},
  };
  // Hull_0(Clone) also fits Hull_*, so getting "ship" means the copy suffix comes off before
  // patterns are tried.
  for (const Case& c : cases) EXPECT_EQ(table.Find(c.name).shape, c.shape) << c.name;
  const ShapeStyle& bullet = table.Find("Bullet");
  EXPECT_FLOAT_EQ(bullet.size.x, 0.5f);
  EXPECT_FLOAT_EQ(bullet.width, 0.3f);
  EXPECT_EQ(bullet.order, 4);
  EXPECT_EQ(table.SortingLayerIndex("Front"), 2);
  EXPECT_EQ(table.SortingLayerIndex("Back"), 0);
  // A layer the table does not list goes after the listed ones, keeping its place.
  EXPECT_EQ(table.SortingLayerIndex("Other"), 3);
  EXPECT_EQ(table.SortingLayerIndex("Other"), 3);
  EXPECT_NEAR(table.background().g, 0x20 / 255.0f, 1e-6f);
}

TEST(ShapeTableTest, BadEntriesAreSkippedAndUnknownNamesNamedOnce) {
  LogCapture log;
  const ShapeTable table = ShapeTable::Read(kTable, "test");
  EXPECT_EQ(table.size(), 4u);
  EXPECT_TRUE(log.Contains("('NoShape'): unknown shape"));
  EXPECT_TRUE(log.Contains("('BadColour'): colour is not a colour"));
  EXPECT_TRUE(log.Contains("entry 6 has no name"));
  EXPECT_TRUE(log.Contains("'Hull_0' is listed twice"));

  const ShapeStyle& unknown = table.Find("Mystery");
  EXPECT_FALSE(unknown.fromTable);
  EXPECT_EQ(unknown.shape, "rect");
  // Repeated only for its effect on the log: two misses, one message.
  table.Find("Mystery");
  EXPECT_EQ(log.Count("no entry for 'Mystery'"), 1u);
}

TEST(ShapeTableTest, AnUnreadableTableDrawsEverythingGrey) {
  LogCapture log;
  const ShapeTable missing = ShapeTable::Load("/nonexistent/shapes.json");
  EXPECT_TRUE(log.Contains("not found"));
  EXPECT_FALSE(missing.Find("Hull_0").fromTable);
  const ShapeTable garbage = ShapeTable::Read("{not json", "garbage");
  EXPECT_TRUE(log.Contains("'garbage' is not a JSON object"));
  EXPECT_EQ(garbage.size(), 0u);
}

TEST(ShapeTableTest, TheGamesTableReadsCleanly) {
  LogCapture log;
  const ShapeTable table = ShapeTable::Load(GameData::Path("shapes.json"));
  EXPECT_GT(table.size(), 10u);
  // The streamed text is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}
