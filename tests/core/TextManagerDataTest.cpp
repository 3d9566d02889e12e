/*
 * Checks that the text table at its default path is complete, and that the game can read it. The
 * codes, the English texts and the French texts are parallel arrays joined by index, so the first
 * test compares their lengths before it walks through them and looks for named codes, empty texts
 * and place holders. The second test takes the other route: it copies the "TextManager" template
 * and asks for texts by code in French.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/TextTableFile.h"
#include "core/TextManager.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "support/HeadlessFixture.h"

namespace {

// Every code the game's code looks up by name.
const char* const kCodesTheGameNames[] = {
    "LINE_YES", "LINE_NO", "LINE_READY", "LINE_AIMING", "LINE_FIREING", "GAMEOVER_ENEMIES", "OBJECTIVE_TUTORIAL",
    "LINE_NEWSHIP", "LINE_NEWDRONE", "LINE_SCENESELEC", "LINE_SCENESELEC2", "LINE_AVA", "MAPUNLOCK_BASE",
    "LINE_COUNT", "LINE_DAILY", "LINE_GO", "LINE_RANKING", "LUCKB_TEXT", "LIFEB_TEXT", "LINE_SHIP_STATS",
    "LINE_UNLOCK_SHIP", "LINE_UNLOCK_DRONE", "LINE_UNLOCK_WEAP", "LINE_SHIPSELECT", "LINE_DRONESELECT",
    "DESC_LEVEL", "LINE_ATTACK", "LINE_DEFENSE", "LINE_DRONES_POW", "RANK_01", "RANK_03", "RANK_04", "RANK_05",
    "RANK_06", "RANK_07", "RANK_10", "RANK_11", "RANK_12",
};

TEST(TextTableData, HoldsEveryNamedCodeWithBothLanguages) {
  LogCapture capture;
  TextManager table;
  ASSERT_TRUE(TextTableFile::Load(TextTableFile::DefaultPath(), table));
  // The loader logs entries that it skips or fills in, so a complete table loads in silence. The
  // message is built when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front().text;
  // Both length checks have to stop the test, because the loop below uses one index for all three
  // arrays.
  ASSERT_EQ(table.engArray.size(), table.codeArray.size());
  ASSERT_EQ(table.frArray.size(), table.codeArray.size());
  const std::set<std::string> codes(table.codeArray.begin(), table.codeArray.end());
  for (const char* code : kCodesTheGameNames) EXPECT_TRUE(codes.count(code)) << code;
  for (size_t i = 0; i < table.codeArray.size(); ++i) {
    EXPECT_FALSE(table.engArray[i].empty()) << table.codeArray[i];
    EXPECT_FALSE(table.frArray[i].empty()) << table.codeArray[i];
  }
  // Texts formatted with one value keep their place holder in both languages.
  for (const char* code : {"MAPUNLOCK_BASE", "LINE_COUNT", "LINE_RANKING"}) {
    // A code that is not found gives an index equal to the size, which the assertion stops before
    // the arrays are read.
    const auto at = static_cast<size_t>(std::find(table.codeArray.begin(), table.codeArray.end(), code) -
                                        table.codeArray.begin());
    ASSERT_LT(at, table.codeArray.size());
    EXPECT_NE(table.engArray[at].find("{0}"), std::string::npos) << code;
    EXPECT_NE(table.frArray[at].find("{0}"), std::string::npos) << code;
  }
  EXPECT_FALSE(table.bannedArray.empty());
}

class TextManagerTemplateTest : public HeadlessTest {
protected:
  // The language is static state of the device and would otherwise carry over into the tests that
  // follow.
  void TearDown() override {
    HeadlessTest::TearDown();
    Device::ResetForTests();
  }
};

TEST_F(TextManagerTemplateTest, TheTemplateAnswersInTheDeviceLanguage) {
  // Set before the template is copied, since the manager chooses its table when the copy wakes.
  Device::SetLanguageForTests(Device::SystemLanguage::French);
  GameObject* templ = Templates::Get("TextManager");
  ASSERT_NE(templ, nullptr);
  Instantiate(templ);
  ASSERT_TRUE(TextManager::instance);
  EXPECT_EQ(TextManager::GetText("LINE_YES"), "Oui");
  EXPECT_EQ(TextManager::GetText("LINE_NO"), "Non");
  // A text with a line-break mark reaches the game with a line break.
  EXPECT_NE(TextManager::GetText("MAPUNLOCK_BASE").find('\n'), std::string::npos);
  // These two bytes are the micro sign in UTF-8, the mark that has to be gone once it was turned
  // into a line break.
  EXPECT_EQ(TextManager::GetText("MAPUNLOCK_BASE").find("\xC2\xB5"), std::string::npos);
}

}  // namespace
