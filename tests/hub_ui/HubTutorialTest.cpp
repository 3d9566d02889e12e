/*
 * Drives the hub tutorial through its own calls and its buttons, and checks which numbered panels
 * are up after each one. Every test starts with the tutorial added and the interface built, and
 * the panel tests compare the whole list of shown panels, so an extra panel fails as surely as a
 * missing one. The later tests cover what closing a board leads to, a lesson or the rating
 * request, and the two pages opened in the browser. That choice depends on the saved record, on a
 * flag of the tutorial and on the static UIManager::shouldCallRating, so those are set before each
 * call.
 */
#include <gtest/gtest.h>

#include "content/TutorialContent.h"
#include "core/CanvasScript.h"
#include "hub/PlayerLevelTable.h"
#include "hub_ui/HubUiFixture.h"
#include "hub_ui/UIManager.h"
#include "platform/Application.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "run/TutorialUIManager.h"

namespace {

class HubTutorialTest : public HubUiTest {
protected:
  // The base fixture comes first because it creates the save record and the text lookup. The
  // tutorial is added before Interface(), which expects the boards a test makes to exist already.
  void SetUp() override {
    HubUiTest::SetUp();
    Application::ResetForTests();
    tutorial = TutorialContent::AddHubTutorial();
    ui = Interface();
  }
  void TearDown() override {
    Application::ResetForTests();
    HubUiTest::TearDown();
  }
  // Panel numbers come out in ascending order, whatever order they were opened in, so {3, 7} can
  // be compared directly.
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(tutorial->tutoPanels.size()); ++i)
      if (tutorial->PanelShown(i)) out.push_back(i);
    return out;
  }
  // Looks at the panel's direct children only, and takes the first that carries a button.
  Button* ButtonOf(int panel) const {
    for (size_t i = 0; i < tutorial->tutoPanels[panel]->childCount(); ++i)
      if (auto* b = tutorial->tutoPanels[panel]->GetChild(i)->GetComponent<Button>()) return b;
    return nullptr;
  }
  // Whether the help panel shows the rating request.
  bool RatingShown() const {
    // Both conditions are needed: activeSelf is the entry's own flag and can stay true while the
    // canvas around it is disabled.
    CanvasScript* help = CanvasScript::Find("Canvas_Help");
    return help && help->canvas->enabled() && ui->helpEntries[14]->activeSelf();
  }
  TutorialUIManager* tutorial = nullptr;
  UIManager* ui = nullptr;
};

TEST_F(HubTutorialTest, TheHubTutorialStartsOnlyInStateOneAndIsChainedByItsButtons) {
  EXPECT_TRUE(Shown().empty());
  for (int state : {0, 2, 3, 4}) {
    SavableManager::SetTutorialState(state);
    tutorial->CheckIfTutorialIdle();
    EXPECT_TRUE(Shown().empty()) << state;
  }
  SavableManager::SetTutorialState(1);
  tutorial->CheckIfTutorialIdle();
  EXPECT_EQ(Shown(), std::vector<int>{0});
  EXPECT_EQ(Time::timeScale(), 1);  // the hub's panels do not stop time
  ASSERT_TRUE(ButtonOf(0)->Press());
  EXPECT_EQ(Shown(), std::vector<int>{1});
  ASSERT_TRUE(ButtonOf(1)->Press());
  EXPECT_EQ(Shown(), std::vector<int>{2});
  // The third button ends the chain: it hides panel 2 and does not bring up panel 3.
  ASSERT_TRUE(ButtonOf(2)->Press());
  EXPECT_TRUE(Shown().empty());
}

TEST_F(HubTutorialTest, APanelOfTheChainHidesOnlyTheOneBeforeIt) {
  tutorial->CallPanelIdle(3);
  tutorial->CallPanelIdle(7);  // panel 6 is not shown: panel 3 stays
  EXPECT_EQ(Shown(), (std::vector<int>{3, 7}));
  tutorial->CallPanelIdle(4);
  EXPECT_EQ(Shown(), (std::vector<int>{4, 7}));
  // The call still hides the panel numbered one lower, so {4, 7} becomes {7}.
  tutorial->CallPanelIdle(5);  // a number the hub does not use shows nothing
  EXPECT_EQ(Shown(), (std::vector<int>{7}));
  tutorial->ClosePanelIdle();
  EXPECT_TRUE(Shown().empty());
}

TEST_F(HubTutorialTest, TheBoardsCloseGivesTheGravitonLessonAtLevelThreeElseTheRating) {
  const struct {
    const char* what;
    const char* talents;
    bool passed;
    bool ratingPending;
    bool hasRated;
    bool lesson;
    bool rating;
  } cases[] = {
      {"level 3, lesson due", "AUTO30", false, true, false, true, false},
      {"level 2, lesson due: the rating", "AUTO10", false, true, false, false, true},
      {"level 3, lesson given: the rating", "AUTO30", true, true, false, false, true},
      {"no rating pending", "AUTO10", true, false, false, false, false},
      {"already rated", "AUTO10", true, true, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes the previous case: the third row leaves the rating request open, and the fourth
    // expects none.
    ui->CloseHelp();
    StepSeconds(1);
    tutorial->ClosePanelIdle();
    SavableManager::SetStringTalentTree(c.talents);
    SavableManager::SetHasRatedApp(c.hasRated);
    tutorial->hasPassedGravitonTuto = c.passed;
    UIManager::shouldCallRating = c.ratingPending;
    // Guards the table itself: the lesson rows mean nothing unless AUTO30 gives level 3 and AUTO10
    // level 2.
    ASSERT_EQ(PlayerLevelTable::CurrentLevel(), std::string(c.talents) == "AUTO30" ? 3 : 2);
    tutorial->CheckTutoStateOnClosePanel();
    EXPECT_EQ(tutorial->PanelShown(7), c.lesson);
    // The flag is set only when the lesson is given: the level 2 row leaves it false, so the
    // lesson is still due at level 3.
    EXPECT_EQ(tutorial->hasPassedGravitonTuto, c.passed || c.lesson);
    EXPECT_EQ(RatingShown(), c.rating);
    // A rating call always clears the pending request; the lesson leaves it for later.
    EXPECT_EQ(UIManager::shouldCallRating, c.lesson && c.ratingPending);
  }
}

TEST_F(HubTutorialTest, TheRatingButtonRemembersAndOpensTheStorePage) {
  UIManager::storePageURL = "https://store.example.com/apps/spacegame-idle";
  UIManager::shouldCallRating = true;
  UIManager::CallRating();
  ASSERT_TRUE(RatingShown());
  // The request's own button, as the player presses it.
  Button* rate = nullptr;
  for (Button* b : ui->helpEntries[14]->GetComponentsInChildren<Button>(true))
    if (b->gameObject()->name() == "RateButton") rate = b;
  ASSERT_NE(rate, nullptr);
  ASSERT_TRUE(rate->Press());
  StepSeconds(1);
  EXPECT_TRUE(SavableManager::HasRatedApp());
  EXPECT_FALSE(RatingShown());
  EXPECT_EQ(Application::OpenedUrls(), std::vector<std::string>{UIManager::storePageURL});
  // Once the player has rated, a new request is dropped, not kept pending: the flag is cleared and
  // nothing shows.
  UIManager::shouldCallRating = true;
  UIManager::CallRating();
  EXPECT_FALSE(UIManager::shouldCallRating);
  EXPECT_FALSE(RatingShown());
}

TEST_F(HubTutorialTest, TheSocialLinkIsASetting) {
  tutorial->CallFacebookURL();
  ASSERT_EQ(Application::OpenedUrls().size(), 1u);
  EXPECT_EQ(Application::OpenedUrls()[0], tutorial->facebookURL);
  EXPECT_FALSE(tutorial->facebookURL.empty());
}

}  // namespace
