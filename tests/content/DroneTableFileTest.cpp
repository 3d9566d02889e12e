/*
 * Checks how DroneTableFile::Read turns the drone JSON into drones and four rest position tables,
 * and which faults it leaves on the DataTable it reads from. One test reads the game's own table.
 * The others build a text with Pairs and File around one good drone and break a single thing at a
 * time. Faults gather on the DataTable, so each test calls Read first and looks at faults()
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/DataTable.h"
#include "content/DroneTableFile.h"

namespace {

// The second number is the index, so entries differ: a count of 2 gives [[1, 0], [1, 1]], and 0
// gives an empty list.
std::string Pairs(int count) {
  std::string out = "[";
  for (int i = 0; i < count; ++i) out += (i ? ", " : "") + std::string("[1, ") + std::to_string(i) + "]";
  return out + "]";
}

// A non-empty extraRest replaces only the fourth table, DroneShieldPositionIdle; the other three
// keep restEntries pairs each.
std::string File(const std::string& drones, int restEntries = 12, const std::string& extraRest = "") {
  const std::string p = Pairs(restEntries);
  return "{\"drones\": [" + drones + "], \"restPositions\": {\"DroneAttackPosition\": " + p +
         ", \"DroneShieldPosition\": " + p + ", \"DroneAttackPositionIdle\": " + p +
         ", \"DroneShieldPositionIdle\": " + (extraRest.empty() ? p : extraRest) + "}}";
}

constexpr const char kGood[] = R"({"name": "A", "radius": 4, "timerMainAction": 1.2, "magnetismPower": 1.5, "drag": 0})";

TEST(DroneTableFileTest, TheGameTableGivesBothDronesAndFullRestTables) {
  DataTable file("drones.json");
  const DroneTableFile::Table table = DroneTableFile::Read(file);
  EXPECT_TRUE(file.ok()) << (file.faults().empty() ? "" : file.faults()[0]);
  ASSERT_EQ(table.drones.size(), 2u);
  for (const auto* rest : {&table.DroneAttackPosition, &table.DroneShieldPosition, &table.DroneAttackPositionIdle,
                           &table.DroneShieldPositionIdle})
    EXPECT_GE(rest->size(), DroneTableFile::kMinRestEntries);
}

TEST(DroneTableFileTest, BadDronesAreLeftOutAndEveryFaultIsNamed) {
  struct Case {
    std::string entry;
    std::string fault;
  };
  // Each entry breaks exactly one field, so the first fault reported must be about that field.
  const Case cases[] = {
      {R"({"radius": 4, "timerMainAction": 1, "magnetismPower": 1, "drag": 1})", "\"name\" is missing"},
      {R"({"name": "B", "radius": 0, "timerMainAction": 1, "magnetismPower": 1, "drag": 1})", "\"radius\" must be a number above 0"},
      {R"({"name": "B", "radius": 2, "timerMainAction": "1", "magnetismPower": 1, "drag": 1})", "\"timerMainAction\" is not a number"},
      {R"({"name": "B", "radius": 2, "timerMainAction": 1, "magnetismPower": -1, "drag": 1})", "\"magnetismPower\" must be a number of 0 or more"},
      {R"({"name": "B", "radius": 2, "timerMainAction": 1, "magnetismPower": 1})", "\"drag\" must be a number of 0 or more"},
  };
  for (const Case& c : cases) {
    DataTable file("drones.json", File(std::string(kGood) + ", " + c.entry));
    const DroneTableFile::Table table = DroneTableFile::Read(file);
    ASSERT_EQ(table.drones.size(), 1u) << c.entry;
    EXPECT_EQ(table.drones[0].name, "A");
    ASSERT_FALSE(file.faults().empty()) << c.entry;
    EXPECT_NE(file.faults()[0].find(c.fault), std::string::npos) << file.faults()[0];
  }
}

TEST(DroneTableFileTest, ShortOrBrokenRestTablesAreFaults) {
  {
    // Eleven pairs are one too few, yet they are still read; being short adds a fault but doesn't
    // empty the table.
    DataTable file("drones.json", File(kGood, 11));
    const DroneTableFile::Table table = DroneTableFile::Read(file);
    EXPECT_EQ(table.DroneAttackPosition.size(), 11u);
    EXPECT_EQ(file.faults().size(), 4u) << "each of the four tables is short";
  }
  {
    // The bad entries [1] and "x" are dropped and the good ones close up in order, leaving 2
    // pairs.
    DataTable file("drones.json", File(kGood, 12, "[[1, 2], [1], \"x\", [3, 4]]"));
    const DroneTableFile::Table table = DroneTableFile::Read(file);
    EXPECT_EQ(table.DroneShieldPositionIdle, (std::vector<Vector2>{Vector2(1, 2), Vector2(3, 4)}));
    EXPECT_EQ(file.faults().size(), 3u) << "two bad entries, and the table is short";
  }
  {
    // All four faults go to the absent rest tables; the empty drone list adds none in Read.
    DataTable file("drones.json", R"({"drones": []})");
    DroneTableFile::Read(file);
    EXPECT_EQ(file.faults().size(), 4u) << "no rest tables at all";
  }
}

}  // namespace
