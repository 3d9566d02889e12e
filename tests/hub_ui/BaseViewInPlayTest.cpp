// The hub's base view as a player reaches it with taps: the boards close onto the whole top
// bar and its sound switches, and a player named at the first launch, back from the tutorial
// run, taps the name plate without being asked for a name again.
#include <gtest/gtest.h>

#include "core/SavableManager.h"
#include "hub_ui/BoardsController.h"
#include "hub_ui/NameEntryPanel.h"
#include "hub_ui/RankingBoard.h"
#include "run/EndGameDataStorer.h"
#include "run/ScriptedPlayer.h"
#include "tests/hub_ui/TappedHubFixture.h"

namespace {

using SM = SavableManager;

class BaseViewInPlayTest : public TappedHubTest {};

TEST_F(BaseViewInPlayTest, TheLeaderboardAndTheChallengeBoardCloseOntoTheWholeBaseView) {
  UseRecord(0, "AUTO03");
  SM::SetPlayerName("Nova");
  SM::SetTutorialState(2);
  LoadedHub();
  ASSERT_TRUE(WholeBaseView());
  const struct {
    const char* button;
    const char* panel;
    const char* close;
  } boards[] = {
      {"RankingButton", RankingBoard::kPanel, "RankingClose"},
      {"ChallengesButton", BoardsController::kChallengePanel, "ChallengesClose"},
  };
  for (const auto& b : boards) {
    SCOPED_TRACE(b.panel);
    Tap(b.button);
    for (int i = 0; i < 300 && !IsOpen(b.panel); ++i) Step();
    ASSERT_TRUE(IsOpen(b.panel));
    EXPECT_FALSE(WholeBaseView()) << "the board reduces the top bar";
    Tap(b.close);
    EXPECT_FALSE(IsOpen(b.panel));
    EXPECT_TRUE(WholeBaseView());
  }
}

TEST_F(BaseViewInPlayTest, AfterTheFirstLaunchATapOnTheNamePlateCountsAWelcomeTap) {
  // A new player: the scripted player types its name at the name entry and plays the
  // tutorial run, which hands its result back to the hub.
  ScriptedPlayer* player = ScriptedPlayer::Create();
  LoadHub();
  bool handedOver = false;
  Loader* hub = nullptr;
  for (int i = 0; i < 60 * 300 && !(hub && hub->loadingFinished()); ++i) {
    Step();
    handedOver = handedOver || EndGameDataStorer::instance;
    hub = handedOver ? GameObject::FindObjectOfType<Loader>() : nullptr;
  }
  ASSERT_TRUE(hub && hub->loadingFinished()) << "the tutorial run never reached the hub";
  EXPECT_EQ(SM::PlayerName(), "Autopilot");
  // It leaves the run's panel by Continue; then the test's own finger plays.
  player->lookRoundHub = false;
  for (int i = 0; i < 60 * 30 && UIManager::instance->GameOverPanelOpen(); ++i) Step();
  ASSERT_FALSE(UIManager::instance->GameOverPanelOpen());
  Destroy(player->gameObject());
  Step(30);
  ASSERT_TRUE(WholeBaseView());
  Tap("PlayerNameButton");
  EXPECT_FALSE(IsOpen(NameEntryPanel::kPanel)) << "the name entry came back for a named player";
  EXPECT_EQ(NameEntryPanel::instance->numbOfClicks, 1);
}

}  // namespace
