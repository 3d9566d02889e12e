#include <gtest/gtest.h>

#include "content/RankingBoardContent.h"
#include "core/CanvasScript.h"
#include "core/NotBuiltYet.h"
#include "hub_ui/HubUiFixture.h"
#include "hub_ui/LeaderBoardObjectScript.h"
#include "hub_ui/RankingBoard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

std::string Entry(int skin, int rank, int score, const std::string& name = "65a98", int weapon = 1) {
  std::string w = std::to_string(weapon);
  return std::to_string(skin) + "|" + w + "|" + w + "|" + w + "|" + w + "|" + w + "|8|" + name + "|" +
         std::to_string(score) + "|" + std::to_string(score / 10) + "|" + std::to_string(rank);
}

class RankingBoardTest : public HubUiTest {
protected:
  void SetUp() override {
    HubUiTest::SetUp();
    WorldWithMissions();
    board = RankingBoardContent::AddRankingBoard();
    button = RankingBoardContent::AddRankingButton(board);
    Step();
  }
  void TearDown() override {
    WorldGenManager::currentMissionType = MissionType::Run;
    HubUiTest::TearDown();
  }
  bool BoardShown() const { return board->GetComponent<Canvas>()->enabled(); }
  LeaderBoardObjectScript* Line(int i) const { return board->scoreLinesParents[i].get(); }
  void Press() {
    ASSERT_TRUE(button->Press());
    Step(2);
  }
  void ServeVersion() { replies["check_Current_Version"] = Reply(board->currentVersion); }

  RankingBoard* board = nullptr;
  Button* button = nullptr;
};

TEST_F(RankingBoardTest, TheZoneFollowsTheChosenMission) {
  const struct {
    const char* mission;
    MissionType type;
    std::optional<int> zone;
  } cases[] = {
      {"", MissionType::Run, 4},         {"RunA", MissionType::Run, 1},      {"RunA", MissionType::Infinity, 3},
      {"RunA", MissionType::Daily, 4},   {"ObjA", MissionType::Obj, std::nullopt},
      {"RunA", MissionType::Tuto, std::nullopt},
      {"RunLost", MissionType::Run, std::nullopt},  // its biome is not known
      {"RunFar", MissionType::Run, std::nullopt},   // zone 12 is beyond the ten slots
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mission);
    Choose(c.mission, c.type);
    EXPECT_EQ(RankingBoard::ZoneOfCurrentMission(), c.zone);
  }
}

TEST_F(RankingBoardTest, NoMissionOpensTheTopBoardOfZoneFour) {
  Choose("", MissionType::Run);
  ServeVersion();
  replies["read_Score_Kelva_Vask_New"] = Reply(Entry(0, 1, 500) + ";" + Entry(2, 2, 400, "67"));
  Press();
  EXPECT_TRUE(BoardShown());
  EXPECT_EQ(board->rankingScoreText->text(), "TOP");
  EXPECT_EQ(board->leaderBoardText->text(), "Ranking - Daily");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].substr(requests[1].size() - 11), "planet_id=4");
  EXPECT_TRUE(button->interactable());
  EXPECT_EQ(Line(0)->nameTect->text(), "Ab");
  EXPECT_EQ(Line(0)->rankText->text(), "1");
  EXPECT_EQ(Line(0)->scoreText->text(), "500");
  EXPECT_EQ(Line(0)->distanceText->text(), "50km");
  EXPECT_EQ(Line(1)->shipIcon->sprite(), "Hull_2");
  EXPECT_EQ(Line(0)->weaponsIcons[0]->color(), board->weaponColors[1]);
  EXPECT_EQ(Line(0)->weaponsIcons[5]->color(), board->weaponColors[8]);
  EXPECT_FALSE(Line(0)->nameTect->supportRichText());
  EXPECT_FALSE(board->noScoreText->activeSelf());
}

TEST_F(RankingBoardTest, AZoneIsFetchedOncePerHubVisit) {
  Choose("RunA", MissionType::Run);
  ServeVersion();
  replies["read_Score_Kelva_Vask_New"] = Reply(Entry(0, 1, 500));
  Press();
  board->GetComponent<CanvasScript>()->CloseCanvas();
  Step(3);
  Press();
  EXPECT_EQ(requests.size(), 2u);
  EXPECT_TRUE(BoardShown());
  EXPECT_EQ(board->rankingScoreText->text(), "SCORE");
  // Another zone is fetched on its own.
  Choose("RunA", MissionType::Infinity);
  Press();
  EXPECT_EQ(requests.size(), 4u);
  EXPECT_FALSE(board->rankingData[3].empty());
  EXPECT_FALSE(board->rankingData[1].empty());
}

TEST_F(RankingBoardTest, AnObjMissionOpensNothingAndKeepsTheButton) {
  Choose("ObjA", MissionType::Obj);
  Press();
  EXPECT_TRUE(requests.empty());
  EXPECT_FALSE(BoardShown());
  EXPECT_TRUE(button->interactable());
  EXPECT_TRUE(log.Contains("ZoneNumber request for ranking is < 0, cant open."));
}

TEST_F(RankingBoardTest, EveryFailureShowsItsHelpAndLeavesTheButtonUsable) {
  const struct {
    const char* what;
    std::shared_ptr<WebReply> version;
    std::shared_ptr<WebReply> board;
    const char* help;
    const char* logged;
  } cases[] = {
      {"version request fails", Reply("", true, true), nullptr, "CallHelp(12)", "ERREUR CHECK VERSION"},
      {"another version", Reply("999"), nullptr, "CallHelp(13)", "La version actuelle n'est PAS la bonne version."},
      {"board request fails", nullptr, Reply("", true, true), "CallHelp(12)", "ERREUR READ SCORE"},
      {"database error", nullptr, Reply("DATABASE_CONNEXION_ERROR"), "CallHelp(12)",
       "DATABASE Error, no entry or blacklisted"},
  };
  Choose("RunA", MissionType::Run);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NotBuiltYet::Clear();
    replies.clear();
    replies["check_Current_Version"] = c.version ? c.version : Reply(board->currentVersion);
    if (c.board) replies["read_Score_Kelva_Vask_New"] = c.board;
    Press();
    EXPECT_EQ(NotBuiltYet::Count(c.help), 1);
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_FALSE(BoardShown());
    EXPECT_TRUE(button->interactable());
    EXPECT_TRUE(board->rankingData[1].empty());
  }
}

TEST_F(RankingBoardTest, TheButtonIsLockedWhileARequestIsPending) {
  Choose("RunA", MissionType::Run);
  auto version = Reply(board->currentVersion, false);
  replies["check_Current_Version"] = version;
  replies["read_Score_Kelva_Vask_New"] = Reply(Entry(0, 1, 500));
  Press();
  EXPECT_FALSE(button->interactable());
  EXPECT_FALSE(button->Press());
  board->OpenRankingCanvas(button->gameObject());  // a press that gets through anyway
  Step(3);
  EXPECT_EQ(requests.size(), 1u);
  version->done = true;
  Step(3);
  EXPECT_EQ(requests.size(), 2u);
  EXPECT_TRUE(BoardShown());
  EXPECT_TRUE(button->interactable());
}

TEST_F(RankingBoardTest, AShorterReplyHidesTheLinesLeftFromTheLastZone) {
  std::string full;
  for (int i = 0; i < 10; ++i) full += (i ? ";" : "") + Entry(0, i + 1, 1000 - i);
  board->UpdateLeaderBoardDisplay(full);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(Line(i)->gameObject()->activeSelf());
  board->UpdateLeaderBoardDisplay(Entry(1, 1, 80) + ";" + Entry(-1, 2, 70) + ";" + Entry(0, 3, 60));
  EXPECT_TRUE(Line(0)->gameObject()->activeSelf());
  EXPECT_FALSE(Line(1)->gameObject()->activeSelf());  // a negative skin
  EXPECT_TRUE(Line(2)->gameObject()->activeSelf());
  for (int i = 3; i < 10; ++i) EXPECT_FALSE(Line(i)->gameObject()->activeSelf()) << i;
}

TEST_F(RankingBoardTest, AFirstScoreOfZeroShowsTheNoScoreText) {
  board->UpdateLeaderBoardDisplay(Entry(0, 1, 0));
  EXPECT_TRUE(board->noScoreText->activeSelf());
  EXPECT_FALSE(board->noScoreRankingToDisable->activeSelf());
  board->UpdateLeaderBoardDisplay(Entry(0, 1, 10));
  EXPECT_FALSE(board->noScoreText->activeSelf());
  EXPECT_TRUE(board->noScoreRankingToDisable->activeSelf());
}

TEST_F(RankingBoardTest, TenThousandEntriesFillOnlyTheLines) {
  std::string huge;
  for (int i = 0; i < 10000; ++i) huge += (i ? ";" : "") + Entry(i % 3, i + 1, 100000 - i);
  board->UpdateLeaderBoardDisplay(huge);
  EXPECT_TRUE(log.Contains("Number of Entry:10000"));
  EXPECT_EQ(Line(9)->rankText->text(), "10");
}

TEST_F(RankingBoardTest, TheRawReplyIsLoggedOnOneLine) {
  Choose("RunA", MissionType::Run);
  ServeVersion();
  replies["read_Score_Kelva_Vask_New"] = Reply(Entry(0, 1, 5) + "\nRun results: forged");
  Press();
  for (const LogLine& line : log.Lines()) EXPECT_NE(line.text.rfind("Run results:", 0), 0u) << line.text;
  EXPECT_TRUE(log.Contains("LeaderBoardString = "));
}

}  // namespace
