#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/DataTable.h"
#include "content/GameDataCheck.h"
#include "content/GameDataCheckTables.h"
#include "platform/JsonDocuments.h"
#include "platform/Log.h"

namespace {

class DataTableTest : public testing::Test {
protected:
  void TearDown() override { JsonDocuments::ForgetParsed(); }
};

TEST_F(DataTableTest, AMissingFileIsAFaultAndReadsAsEmpty) {
  LogCapture quiet;
  DataTable t("no_such_table.json");
  ASSERT_EQ(t.faults().size(), 1u);
  EXPECT_NE(t.faults()[0].find("missing"), std::string::npos);
  EXPECT_TRUE(t.root().is_null());
  EXPECT_TRUE(t.List("entries").empty());
  EXPECT_EQ(t.faults().size(), 2u);
}

// Tables of the same text share one parsed document while the start-up keeps them, and read
// exactly as tables parsed on their own: the same faults, in the same order.
TEST_F(DataTableTest, KeptTextsReadAsTheirOwnParse) {
  LogCapture quiet;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"weapons.json", R"({"streams": [], "shots": [{"name": 3}]})"},
      {"drones.json", "{\"drones\": "},
      {"texts.json", "[1, 2]"},
      {"sounds.json", R"({"sounds": [{"name": "a"}, {"name": "a"}]})"},
      {"shapes.json", R"({"shapes": {}})"},
  };
  for (const auto& [file, text] : cases) {
    SCOPED_TRACE(file);
    const std::vector<std::string> own = GameDataCheck::CheckTable(file, text);
    JsonDocuments::KeepParsed();
    DataTable first(file, text), second(file, text);
    if (nlohmann::json::parse(text, nullptr, false).is_object()) {
      EXPECT_EQ(&first.root(), &second.root());
    }
    EXPECT_EQ(first.faults(), second.faults());
    EXPECT_EQ(GameDataCheck::CheckTable(file, text), own);
    EXPECT_EQ(GameDataCheck::CheckTable(file, text), own);
    JsonDocuments::ForgetParsed();
  }
  // The game's own tables: the whole check finds the same, kept or not.
  const std::vector<std::string> own = GameDataCheck::Run();
  JsonDocuments::KeepParsed();
  EXPECT_EQ(GameDataCheck::Run(), own);
  EXPECT_GT(JsonDocuments::KeptCount(), 20u);
}

}  // namespace
