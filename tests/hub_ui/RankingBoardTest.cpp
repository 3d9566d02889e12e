/*
 * Checks the ranking board from the button press to the filled lines, against a local web service
 * whose replies each test sets. A press works out the zone from the chosen mission, asks for the
 * service version, then asks for that zone's scores, and keeps the reply by zone so that a later
 * press needs no request. Failures open a help entry instead of the board and must leave the
 * button usable. The display tests skip the network and hand reply text straight to the board.
 * Since faults belong to the running service, Serve has to come before ServeBoard or Fail.
 */
#include <gtest/gtest.h>

#include "content/RankingBoardContent.h"
#include "core/CanvasScript.h"
#include "hub_ui/HubUiFixture.h"
#include "hub_ui/LeaderBoardObjectScript.h"
#include "hub_ui/RankingBoard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/WebRequest.h"
#include "support/LocalService.h"

namespace {

// Builds one entry of the reply, with fields split by bars: Entry(0, 1, 500) gives
// 0|1|1|1|1|1|8|65a98|500|50|1. That is the skin, five equal weapons, a sixth fixed at 8, the name
// as character codes joined by "a", the score, a tenth of it as distance, and the rank.
std::string Entry(int skin, int rank, int score, const std::string& name = "65a98", int weapon = 1) {
  std::string w = std::to_string(weapon);
  return std::to_string(skin) + "|" + w + "|" + w + "|" + w + "|" + w + "|" + w + "|8|" + name + "|" +
         std::to_string(score) + "|" + std::to_string(score / 10) + "|" + std::to_string(rank);
}

// The board talks to the game's real web service on loopback; a test gives the board's
// reply (or a failure) through the service's fault switches.
class RankingBoardTest : public HubUiTest {
protected:
  void SetUp() override {
    HubUiTest::SetUp();
    WorldWithMissions();
    board = RankingBoardContent::AddRankingBoard();
    button = RankingBoardContent::AddRankingButton(board);
    ui = Interface();
    Serve();
  }
  void TearDown() override {
    service.reset();
    // The mission type is static and outlives the fixture, so a type chosen here would otherwise
    // leak into the next test.
    WorldGenManager::currentMissionType = MissionType::Run;
    HubUiTest::TearDown();
  }
  // A service that answers the version check with `version` (empty: the game's own).
  void Serve(const std::string& version = "") {
    // The old service is destroyed first; assigning directly would build the new one while the old
    // still ran.
    service.reset();
    service = std::make_unique<LocalService>(version);
    ASSERT_TRUE(service->started());
  }
  // The service's reply to the board request.
  void ServeBoard(const std::string& reply) {
    // Only the score command gets this text; the version check before it is still answered
    // normally.
    GameService::Faults f;
    f.command = "read_Score_Kelva_Vask_New";
    f.garbage = reply;
    f.garbageSet = true;
    service->SetFaults(f);
  }
  void Fail(const std::string& command) {
    GameService::Faults f;
    f.command = command;
    f.status = 500;
    service->SetFaults(f);
  }
  // The commands sent so far, with their query after the command.
  std::vector<std::string> Requests() const {
    // Commands come out in the order sent, and each URL is expected to hold the marker. An opening
    // that reaches the scores adds two.
    std::vector<std::string> out;
    const std::string marker = "?rquest=";
    for (const WebClient::Sent& sent : WebClient::Traffic())
      out.push_back(sent.url.substr(sent.url.find(marker) + marker.size()));
    return out;
  }
  // The help entry shown, or -1.
  int HelpShown() const {
    // With the help canvas closed the answer is -1, even if an entry inside it is still active.
    if (!IsOpen("Canvas_Help")) return -1;
    for (size_t i = 0; i < ui->helpEntries.size(); ++i)
      if (ui->helpEntries[i]->activeSelf()) return static_cast<int>(i);
    return -1;
  }
  static bool IsOpen(const std::string& panel) {
    CanvasScript* p = CanvasScript::Find(panel);
    return p && p->canvas && p->canvas->enabled();
  }
  bool BoardShown() const { return IsOpen(RankingBoard::kPanel); }
  LeaderBoardObjectScript* Line(int i) const { return board->scoreLinesParents[i].get(); }
  void Press() {
    // A failed assertion here leaves only this helper, not the test that called it. The three
    // steps after it cover both replies and the opening of the panel.
    ASSERT_TRUE(button->Press());
    Step(3);
  }

  // The service is owned here; the pointers below only refer to objects made during SetUp.
  std::unique_ptr<LocalService> service;
  UIManager* ui = nullptr;
  RankingBoard* board = nullptr;
  Button* button = nullptr;
};

TEST_F(RankingBoardTest, TheZoneFollowsTheChosenMission) {
  // The type can override the mission's own zone: RunA is zone 1 as a Run, 3 as Infinity and 4 as
  // Daily. No value means that there is no board to open.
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
  ServeBoard(Entry(0, 1, 500) + ";" + Entry(2, 2, 400, "67") + ";" + Entry(19, 3, 300, "68"));
  Press();
  EXPECT_TRUE(BoardShown());
  EXPECT_TRUE(IsOpen("UIBase"));  // the board's companion
  EXPECT_EQ(board->rankingScoreText->text(), "TOP");
  EXPECT_EQ(board->leaderBoardText->text(), "Ranking - Daily");
  // The version check has to come first, and the score request carries the zone as planet_id.
  EXPECT_EQ(Requests(), (std::vector<std::string>{"check_Current_Version", "read_Score_Kelva_Vask_New&device_id=" +
                                                                                WebService::DeviceId() + "&planet_id=4"}));
  EXPECT_TRUE(button->interactable());
  // The codes 65 and 98 in the entry's name become "A" and "b".
  EXPECT_EQ(Line(0)->nameTect->text(), "Ab");
  EXPECT_EQ(Line(0)->rankText->text(), "1");
  EXPECT_EQ(Line(0)->scoreText->text(), "500");
  EXPECT_EQ(Line(0)->distanceText->text(), "50km");
  EXPECT_EQ(Line(1)->shipIcon->sprite(), "Hull_2");
  EXPECT_EQ(Line(2)->shipIcon->sprite(), "Hull_19") << "a pilot of the last ship skin shows its hull";
  // A weapon's number is the index of its colour: 1 for the first icon, 8 for the sixth, as Entry
  // wrote them.
  EXPECT_EQ(Line(0)->weaponsIcons[0]->color(), board->weaponColors[1]);
  EXPECT_EQ(Line(0)->weaponsIcons[5]->color(), board->weaponColors[8]);
  EXPECT_FALSE(Line(0)->nameTect->supportRichText());
  EXPECT_FALSE(board->noScoreText->activeSelf());
}

TEST_F(RankingBoardTest, AZoneIsFetchedOncePerHubVisit) {
  Choose("RunA", MissionType::Run);
  ServeBoard(Entry(0, 1, 500));
  Press();
  board->GetComponent<CanvasScript>()->CloseCanvas();
  Step(3);
  Press();
  // Still the two requests of the first press: the second one was served from the stored reply of
  // zone 1.
  EXPECT_EQ(Requests().size(), 2u);
  EXPECT_TRUE(BoardShown());
  EXPECT_EQ(board->rankingScoreText->text(), "SCORE");
  // Another zone is fetched on its own.
  Choose("RunA", MissionType::Infinity);
  Press();
  // Zone 3 has nothing stored yet, so it costs a version check and a score request of its own.
  EXPECT_EQ(Requests().size(), 4u);
  EXPECT_FALSE(board->rankingData[3].empty());
  EXPECT_FALSE(board->rankingData[1].empty());
}

TEST_F(RankingBoardTest, AnObjMissionOpensNothingAndKeepsTheButton) {
  Choose("ObjA", MissionType::Obj);
  Press();
  // The mission has no zone, so the press ends before even the version check is sent.
  EXPECT_TRUE(Requests().empty());
  EXPECT_FALSE(BoardShown());
  EXPECT_TRUE(button->interactable());
  EXPECT_TRUE(log.Contains("ZoneNumber request for ranking is < 0, cant open."));
}

TEST_F(RankingBoardTest, EveryFailureShowsItsHelpAndLeavesTheButtonUsable) {
  const struct {
    const char* what;
    std::string version;      // the service's version ("" the game's)
    std::string failing;      // the command that gets an HTTP error
    std::string boardReply;   // the board's reply when it is sent
    int help;
    const char* logged;
  } cases[] = {
      {"version request fails", "", "check_Current_Version", "", 12, "ERREUR CHECK VERSION"},
      {"another version", "999", "", "", 13, "Version server: 999, version du mobile: "},
      {"board request fails", "", "read_Score_Kelva_Vask_New", "", 12, "ERREUR READ SCORE"},
      {"database error", "", "", "DATABASE_CONNEXION_ERROR", 12, "DATABASE Error, no entry or blacklisted"},
  };
  Choose("RunA", MissionType::Run);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new service for each row also drops the faults set for the row before, so this must
    // precede Fail and ServeBoard.
    Serve(c.version);
    if (!c.failing.empty()) Fail(c.failing);
    if (!c.boardReply.empty()) ServeBoard(c.boardReply);
    // Help left open by the previous row would otherwise pass for this row's, as three of the four
    // expect entry 12.
    ui->CloseHelp();
    Step(2);
    Press();
    EXPECT_EQ(HelpShown(), c.help);
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_FALSE(BoardShown());
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(board->requestPending());
    // A failed reply must not be stored: the next press would open the board from it without
    // asking again.
    EXPECT_TRUE(board->rankingData[1].empty());
  }
}

TEST_F(RankingBoardTest, TheButtonIsLockedWhileARequestIsPending) {
  Choose("RunA", MissionType::Run);
  ServeBoard(Entry(0, 1, 500));
  // The button is pressed directly because the Press helper also steps, and the request would be
  // over before the checks.
  ASSERT_TRUE(button->Press());
  EXPECT_TRUE(board->requestPending());
  EXPECT_FALSE(button->interactable());
  EXPECT_FALSE(button->Press());
  board->OpenRankingCanvas(button->gameObject());  // a press that gets through anyway
  // Only the version check has gone out; the score request waits for its answer, and the extra
  // call added nothing.
  EXPECT_EQ(Requests().size(), 1u);
  Step(3);
  EXPECT_EQ(Requests().size(), 2u);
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
  // A later reply with a real score has to undo both switches, since the same board objects are
  // reused.
  board->UpdateLeaderBoardDisplay(Entry(0, 1, 10));
  EXPECT_FALSE(board->noScoreText->activeSelf());
  EXPECT_TRUE(board->noScoreRankingToDisable->activeSelf());
}

TEST_F(RankingBoardTest, TenThousandEntriesFillOnlyTheLines) {
  std::string huge;
  // The count in the log covers the whole reply, while the tenth line must still hold the tenth
  // entry.
  for (int i = 0; i < 10000; ++i) huge += (i ? ";" : "") + Entry(i % 3, i + 1, 100000 - i);
  board->UpdateLeaderBoardDisplay(huge);
  EXPECT_TRUE(log.Contains("Number of Entry:10000"));
  EXPECT_EQ(Line(9)->rankText->text(), "10");
}

TEST_F(RankingBoardTest, TheRawReplyIsLoggedOnOneLine) {
  Choose("RunA", MissionType::Run);
  // The line break would start a log line with "Run results:" if the reply were logged as
  // received.
  ServeBoard(Entry(0, 1, 5) + "\nRun results: forged");
  Press();
  // rfind from position 0 matches only at the start of the text, so the words may still appear
  // further along a line.
  for (const LogLine& line : log.Lines()) EXPECT_NE(line.text.rfind("Run results:", 0), 0u) << line.text;
  EXPECT_TRUE(log.Contains("LeaderBoardString = "));
}

}  // namespace
