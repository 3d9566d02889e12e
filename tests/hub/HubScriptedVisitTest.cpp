#include <gtest/gtest.h>

#include "core/CanvasScript.h"
#include "core/SavableManager.h"
#include "hub/Loader.h"
#include "hub/LoaderTestFixture.h"
#include "hub_ui/BoardsController.h"
#include "hub_ui/ChallengeLineScript.h"
#include "hub_ui/UIManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Button.h"
#include "run/ScriptedPanelPlayer.h"

namespace {

using SM = SavableManager;

// The hub of a named player who has beaten 12 bosses, visited by the scripted player: it looks
// at the level-up board, claims the first boss tier it can and opens the leaderboard.
class HubScriptedVisitTest : public HubLoadingTest {
protected:
  // A named player past the tutorial.
  void NamedPlayer() {
    UseRecord(0, "AUTO03");
    SM::SetPlayerName("Nova");
    SM::SetTutorialState(2);
  }
  // The scripted player's finger on the panels, kept across scenes as the scripted player is.
  ScriptedPanelPlayer* Hand() {
    GameObject* hand = GameObject::Create("ScriptedPlayer");
    DontDestroyOnLoad(hand);
    return hand->AddComponent<ScriptedPanelPlayer>();
  }
};

TEST_F(HubScriptedVisitTest, TheScriptedPlayerClaimsATierThatCanBeClaimedAndOpensTheLeaderboard) {
  NamedPlayer();
  SM::SetKilledBoss(12);  // the bosses' tiers 0 and 1 (1 and 10) are reached
  auto* player = Hand();
  Loader* loader = LoadHub();
  for (int i = 0; i < 600 && (player->claims < 1 || player->leaderboards < 1); ++i) Step();
  Step(5);  // the last tap reaches its control
  ASSERT_TRUE(loader->loadingFinished());
  EXPECT_EQ(player->claims, 1);
  EXPECT_EQ(player->leaderboards, 1);
  EXPECT_EQ(SM::CurrencyA(), 500);
  EXPECT_EQ(*SM::ChallKilledBoss(), (std::vector<bool>{true, false, false}));
  // The board was drawn again with the next tier to claim.
  BoardsController* boards = BoardsController::instance.get();
  ASSERT_NE(boards, nullptr);
  EXPECT_TRUE(boards->listOfChallengesLines[2]->challButtonList[1]->interactable());
  EXPECT_TRUE(log.Contains("Current Mission IS null, calling zone number 4 by default"));
  EXPECT_EQ(player->namesTyped, 0);  // a named player is not asked again
}

// Another finger's panel (the armory the scripted player shops in) closes the challenge board
// the panel player opened: once the armory is left its visit goes on to the leaderboard
// instead of waiting for a Close that is gone.
TEST_F(HubScriptedVisitTest, AChallengeBoardClosedUnderItsFingerDoesNotStopTheVisit) {
  NamedPlayer();
  auto* player = Hand();
  Loader* loader = LoadHub();
  const auto challengesOpen = [] {
    const CanvasScript* board = CanvasScript::Find(BoardsController::kChallengePanel);
    return board && board->canvas && board->canvas->enabled();
  };
  for (int i = 0; i < 600 && !challengesOpen(); ++i) Step();
  ASSERT_TRUE(loader->loadingFinished());
  ASSERT_TRUE(challengesOpen());
  UIManager::instance->OpenCanvas("TalentsMenu");
  ASSERT_FALSE(challengesOpen());
  Step(30);
  UIManager::instance->OpenCanvas("UIBase");  // the other finger leaves the armory
  for (int i = 0; i < 600 && !player->VisitOver(); ++i) Step();
  EXPECT_TRUE(player->VisitOver());
  EXPECT_EQ(player->leaderboards, 1);
}

// The rating request shows as a help popup over the hub (a mission's first objective done); the
// panel player closes it, without the store page, and the visit of the boards goes on under it.
TEST_F(HubScriptedVisitTest, TheRatingRequestOverTheHubIsClosedAndTheVisitGoesOn) {
  NamedPlayer();
  auto* player = Hand();
  Loader* loader = LoadHub();
  for (int i = 0; i < 600 && !loader->loadingFinished(); ++i) Step();
  ASSERT_TRUE(loader->loadingFinished());
  UIManager::shouldCallRating = true;
  UIManager::CallRating();
  const auto helpOpen = [] {
    const CanvasScript* help = CanvasScript::Find("Canvas_Help");
    return help && help->canvas && help->canvas->enabled();
  };
  ASSERT_TRUE(helpOpen());
  for (int i = 0; i < 900 && !player->VisitOver(); ++i) Step();
  EXPECT_FALSE(helpOpen());
  EXPECT_EQ(player->helpsClosed, 1);
  EXPECT_TRUE(player->VisitOver());
  EXPECT_FALSE(SM::HasRatedApp());
  EXPECT_TRUE(Application::OpenedUrls().empty()) << "the store page was opened";
}

}  // namespace
