/*
 * Drives the level-up board and the challenge lines through BoardsController and checks what they
 * draw. Two paths run through the tests: the talent string gives the player level, which picks the
 * reward lines, and a saved total with its claim flags decides what a challenge line shows. Both
 * inputs are written through SavableManager's static setters before the board is asked to redraw.
 * Texts and button states are read straight after the call, while opened or closed canvases are
 * read after some steps, and the delayed badge after more than half a second.
 */
#include <gtest/gtest.h>

#include "content/BoardsContent.h"
#include "core/CanvasScript.h"
#include "hub/ChallengeManager.h"
#include "hub/PlayerLevelTable.h"
#include "hub_ui/BoardsController.h"
#include "hub_ui/ChallengeLineScript.h"
#include "hub_ui/HubUiFixture.h"
#include "hub_ui/LevelUpBoardScript.h"
#include "hub_ui/UIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Talent strings whose level sum gives a player level (no catalogue: the string counts).
std::string TalentsForLevel(int level) {
  // The index is the level, and the two digits after each four-letter code are added up. Index 6
  // is 99 + 30 = 129 and index 8 is 99 + 99 + 50 = 248. One code carries at most 99 here, so
  // higher sums need further codes.
  const char* const sums[] = {"", "AAAA01", "AAAA10", "AAAA30", "AAAA50", "AAAA80", "AAAA99AAAB30",
                              "AAAA99AAAB80", "AAAA99AAAB99AAAC50", "AAAA99AAAB99AAAC99", "AAAA99AAAB99AAAC99AAAD99",
                              "AAAA99AAAB99AAAC99AAAD99AAAE99"};
  // The array is indexed directly, so level must be from 0 to 11.
  return sums[level];
}

// Holds the boards, the interface and the level-up board as plain pointers into objects built in
// SetUp. The board pointer is taken from the controller, so AddBoards must come first.
class BoardsTest : public HubUiTest {
protected:
  void SetUp() override {
    HubUiTest::SetUp();
    boards = BoardsContent::AddBoards(nullptr);
    ui = Interface();
    board = boards->levelUpBoardGO.get();
  }
  // Sets the level the way the game derives it, through the talents, and checks that the table
  // agrees. If the level thresholds change, this assertion fails first and the strings in
  // TalentsForLevel need new sums.
  void Level(int level) {
    SavableManager::SetStringTalentTree(TalentsForLevel(level));
    ASSERT_EQ(PlayerLevelTable::CurrentLevel(), level);
  }
  // Gives one string for each row that has text, in row order: sprite name, then " hidden" if the
  // icon is off, then the text. A row with an icon but no text is left out, so an empty result
  // means that no text is shown.
  std::vector<std::string> RewardLines() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < board->descGO.size(); ++i)
      if (!board->descGO[i]->text().empty())
        out.push_back(board->iconsGO[i]->sprite() + (board->iconsGO[i]->gameObject()->activeSelf() ? "" : " hidden") +
                      " " + board->descGO[i]->text());
    return out;
  }
  ChallengeLineScript* Line(int i) const { return boards->listOfChallengesLines[i].get(); }
  // A panel counts as shown when its canvas is enabled, whatever the state of its game object. The
  // panel must exist, as the result of Find is used unchecked.
  bool Shown(const std::string& panel) const { return CanvasScript::Find(panel)->canvas->enabled(); }

  BoardsController* boards = nullptr;
  UIManager* ui = nullptr;
  LevelUpBoardScript* board = nullptr;
};

// The expected lines are compared in order and with their sprites, so a swapped row or a hidden
// icon fails as well as a wrong text. Level 1 has no reward lines.
TEST_F(BoardsTest, EachLevelShowsItsRewardLines) {
  const std::string drone = TextManager::GetText("LINE_NEWDRONE");
  const std::string armory = TextManager::GetText("RANK_04");
  const struct {
    int level;
    std::vector<std::string> lines;
  } cases[] = {
      {1, {}},
      {2, {"LevelUpReward_1 " + TextManager::GetText("RANK_07"), "LevelUpReward_7 " + TextManager::GetText("RANK_06")}},
      {3, {"LevelUpReward_0 " + TextManager::GetText("RANK_05"), "LevelUpReward_2 " + armory,
           "LevelUpReward_10 " + TextManager::GetText("RANK_12")}},
      {8, {"LevelUpReward_2 " + armory}},
      {10, {"LevelUpReward_2 " + armory, "LevelUpReward_14 " + drone}},
      {11, {"LevelUpReward_11 " + TextManager::GetText("LINE_NEWSHIP"), "LevelUpReward_2 " + armory}},
  };
  for (const auto& c : cases) {
    Level(c.level);
    // With true the board describes the level just reached; with false it previews the one after
    // it.
    board->AdaptLevelUpBoard(true);
    EXPECT_EQ(RewardLines(), c.lines) << c.level;
    EXPECT_EQ(board->titleText->text(), TextManager::GetText("RANK_01"));
    EXPECT_EQ(board->botText->text(), TextManager::GetText("RANK_10"));
  }
  // Level 12 is past the last one. The panel still holds level 11's lines from the loop, so it is
  // cleaned and the call repeated: the empty result then comes from level 12 itself.
  board->ChangeRewardsText(12);
  board->CleanPanel();
  board->ChangeRewardsText(12);
  EXPECT_TRUE(RewardLines().empty());
}

// The preview has its own title and bottom text. At level 11 there is no next level, and the empty
// result also shows that the three lines of the earlier preview were wiped.
TEST_F(BoardsTest, APreviewShowsTheNextLevelAndNothingPastEleven) {
  Level(2);
  board->AdaptLevelUpBoard(false);
  EXPECT_EQ(RewardLines().size(), 3u);  // level 3's
  EXPECT_EQ(board->titleText->text(), TextManager::GetText("RANK_11"));
  EXPECT_EQ(board->botText->text(), TextManager::GetText("RANK_03"));
  Level(11);
  board->AdaptLevelUpBoard(false);
  EXPECT_TRUE(RewardLines().empty());
}

TEST_F(BoardsTest, ALineOrSpriteBeyondTheBoardIsReported) {
  board->CleanPanel();
  // Rows count from 0, and index 3 is already too high: the call logs and writes nothing.
  board->ShowDescOnLine(3, 0, "RANK_04");
  EXPECT_TRUE(log.Contains("Line Number requested too high for LevelUpPanel "));
  EXPECT_TRUE(RewardLines().empty());
  board->ShowDescOnLine(0, 99, "RANK_04");  // no such sprite: the text alone
  ASSERT_EQ(RewardLines().size(), 1u);
  EXPECT_NE(RewardLines()[0].find("hidden"), std::string::npos);
}

TEST_F(BoardsTest, ALevelUpOpensTheBoardAndAtLevelFiveAsksForARating) {
  Level(5);
  // The flag is static and could still be set from an earlier test, so it is cleared before the
  // level-up that must raise it.
  UIManager::shouldCallRating = false;
  (*SavableManager::NewsDisplay())[10] = true;  // a badge a level-up gift set
  boards->CallLevelUpPanel(5);
  Step(2);
  EXPECT_TRUE(Shown("LevelUp"));
  EXPECT_TRUE(Shown("UIBase"));  // the board's companion, as for every hub panel
  EXPECT_TRUE(UIManager::shouldCallRating);
  // A level-up board is not recorded as the open menu, unlike the same panel opened by the rank
  // button, which sets currentlyOpen to "LevelUp".
  EXPECT_TRUE(ui->currentlyOpen.empty());
  // Saved flag 10 is drawn by icon 15. Two steps after the call the flag is set but the icon is
  // still off.
  EXPECT_FALSE(ui->newsIconGO[15]->activeSelf());
  StepSeconds(0.6f);
  EXPECT_TRUE(ui->newsIconGO[15]->activeSelf());  // the badges are redrawn half a second later
}

TEST_F(BoardsTest, TheCurrencyCGaugeAppearsWithTheLevelThreeBoard) {
  Level(2);
  // Draws the gauge for level 2 first, so that its later appearance is due to the level-up call,
  // which turns it on without waiting for a step.
  ui->LateInterfaceUpdate();
  ASSERT_FALSE(ui->gravitonGauge->activeSelf());
  Level(3);
  boards->CallLevelUpPanel(3);
  EXPECT_TRUE(ui->gravitonGauge->activeSelf());
}

TEST_F(BoardsTest, TheRankButtonTogglesThePreview) {
  Level(1);
  (*SavableManager::NewsDisplay())[5] = true;
  // Setting the saved flag draws nothing by itself; this call brings icon 2 in line with flag 5.
  ui->DisplayNewIcon(true, -1);
  ASSERT_TRUE(ui->newsIconGO[2]->activeSelf());
  boards->OnClickNextRank();
  Step(2);
  EXPECT_TRUE(Shown("LevelUp"));
  EXPECT_EQ(ui->currentlyOpen, "LevelUp");
  EXPECT_FALSE((*SavableManager::NewsDisplay())[5]);  // the level badge is cleared
  EXPECT_FALSE(ui->newsIconGO[2]->activeSelf());
  // The second click finds "LevelUp" in currentlyOpen and closes the board instead of opening it.
  boards->OnClickNextRank();
  StepSeconds(1);
  EXPECT_FALSE(Shown("LevelUp"));
  EXPECT_TRUE(ui->currentlyOpen.empty());
}

// The toggle must go by the menu that is open now, not by how often the button was clicked. The
// second click here opens the board again, because another menu has replaced it.
TEST_F(BoardsTest, TheRankButtonOpensTheBoardWhileAnotherMenuIsTheOpenOne) {
  Level(1);
  boards->OnClickNextRank();
  Step(2);
  ui->OpenCanvas("TalentsMenu");  // another menu takes over
  // Set by hand, so that the controller sees another menu as the open one when the button is
  // clicked next.
  ui->currentlyOpen = "TalentsMenu";
  Step(2);
  ASSERT_FALSE(Shown("LevelUp"));
  boards->OnClickNextRank();
  Step(2);
  EXPECT_TRUE(Shown("LevelUp"));
  EXPECT_EQ(ui->currentlyOpen, "LevelUp");
  // The board's own close leaves the controller with nothing open.
  Button* close = nullptr;
  for (Button* b : board->gameObject()->GetComponentsInChildren<Button>(true))
    if (b->gameObject()->name() == "LevelUpClose") close = b;
  ASSERT_NE(close, nullptr);
  ASSERT_TRUE(close->Press());
  StepSeconds(1);
  EXPECT_FALSE(Shown("LevelUp"));
  EXPECT_TRUE(ui->currentlyOpen.empty());
}

TEST_F(BoardsTest, OutsideTheHubTheBoardsSayWhatTheyCannotDo) {
  // The object is gone only after the next step. From then on the fixture's ui pointer is dead, so
  // the rest of this test uses the boards alone.
  Destroy(UIManager::instance->gameObject());
  Step();
  ASSERT_FALSE(UIManager::instance);
  boards->OnClickNextRank();
  boards->CallLevelUpPanel(2);
  EXPECT_FALSE(Shown("LevelUp"));
  EXPECT_TRUE(log.Contains("UI: no hub interface here (outside the hub), OnClickNextRank is not done"));
  EXPECT_TRUE(log.Contains("UI: no hub interface here (outside the hub), CallLevelUpPanel is not done"));
}

// A line works on its first unclaimed tier. The count shows the total against that tier's goal,
// and the fill is their ratio held at 1: 1500 of 5000 gives 0.3, while 1500 of 100 gives 1. With
// no tier left, the count is the bare total.
TEST_F(BoardsTest, TheTiersOfALineFollowTotalsAndClaims) {
  const Color orange = Color32(255, 152, 0, 255);
  const Color red = Color32(255, 0, 55, 255);
  const Color green = Color32(18, 213, 52, 255);
  const struct {
    const char* what;
    std::vector<bool> claimed;
    int stat;
    std::string count;
    float fill;
    Color colour;
    // Just the first unclaimed tier can be claimable. With 1500 and no claims, tier 1 is reached
    // too, but its button stays off until tier 0 is claimed.
    std::vector<bool> checks, claimable;
    bool lineGlow, badge;
  } cases[] = {
      {"nothing yet", {false, false, false}, 40, "40/100", 0.4f, orange, {false, false, false}, {false, false, false}, false, false},
      {"tier 0 reached, tier 1 too", {false, false, false}, 1500, "1500/100", 1, red, {false, false, false},
       {true, false, false}, true, true},
      {"two claimed, 1500 of tier 2's 5000", {true, true, false}, 1500, "1500/5000", 0.3f, orange, {true, true, false},
       {false, false, false}, false, false},
      {"every tier claimed", {true, true, true}, 9000, "9000", 1, green, {true, true, true}, {false, false, false}, false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the badges left by the previous case, so that flag 10 read below comes from this
    // case's update.
    SavableManager::SetNewsDisplay(std::vector<bool>(16, false));
    SavableManager::SetChallKilledEnemies(c.claimed);
    SavableManager::SetKilledEnemies(c.stat);
    boards->UpdateChallengesInterface();
    ChallengeLineScript* line = Line(0);
    EXPECT_EQ(line->challTextCount->text(), c.count);
    EXPECT_NEAR(line->challImageFill->fillAmount(), c.fill, 1e-6);
    EXPECT_EQ(line->challImageFill->color(), c.colour);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(line->buttonChecks[i]->activeSelf(), c.checks[i]) << i;
      EXPECT_EQ(line->challButtonList[i]->interactable(), c.claimable[i]) << i;
      EXPECT_EQ(line->buttonGlows[i]->activeSelf(), c.claimable[i]) << i;
    }
    EXPECT_EQ(line->challGlowImage->activeSelf(), c.lineGlow);
    EXPECT_EQ((*SavableManager::NewsDisplay())[10], c.badge);
  }
}

// Goes through the real button, so the payment, the saved claim and the redraw of the line are
// checked together. Press returns false on a button that is not interactable, and the second press
// must leave the 500 unchanged.
TEST_F(BoardsTest, AClaimPaysOnceAndItsButtonGoesOff) {
  SavableManager::SetCurrencyA(0);
  SavableManager::SetKilledBoss(12);  // tiers 0 and 1 of the bosses (1, 10) reached
  boards->UpdateChallengesInterface();
  Button* first = Line(2)->challButtonList[0].get();
  boards->OnClickChallenges();
  Step(2);
  ASSERT_TRUE(first->Press());
  EXPECT_EQ(SavableManager::CurrencyA(), 500);
  EXPECT_FALSE(first->interactable());
  EXPECT_FALSE(first->Press());
  EXPECT_EQ(SavableManager::CurrencyA(), 500);
  // The next tier is offered now, and only it.
  EXPECT_TRUE(Line(2)->challButtonList[1]->interactable());
  EXPECT_FALSE(Line(2)->challButtonList[2]->interactable());
  // The count has moved on to tier 1's goal of 10. Tier 2 is not reached with 12, so its button is
  // off.
  EXPECT_EQ(Line(2)->challTextCount->text(), "12/10");
}

// The flag list comes from the save and may be longer or shorter than the list of goals. An extra
// flag must not add a tier, and a missing one must not make a tier claimable, even with a total of
// 5000.
TEST_F(BoardsTest, ALineReadsOnlyTheGoalsAndFlagsThatExist) {
  SavableManager::SetKilledElites(5000);
  SavableManager::SetChallKilledElites({true, true, true, false});  // a fourth flag has no goal
  boards->UpdateChallengesInterface();
  EXPECT_EQ(Line(1)->challTextCount->text(), "5000");
  SavableManager::SetChallKilledElites({true});  // fewer flags than tiers: no flag, no claim
  boards->UpdateChallengesInterface();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Line(1)->challButtonList[i]->interactable()) << i;
  SavableManager::PlayerData.reset();  // no record: nothing is drawn, nothing fails
  boards->UpdateChallengesInterface();
  BoardsController::CallNewGoChall(true);
}

}  // namespace
