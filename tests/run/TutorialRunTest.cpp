/*
 * The tutorial level is started and its panels, kill count and final button are driven directly,
 * to check how they stop the run and set it going again. Calling a panel sets time to 0, and its
 * button closes it after one real second. What a panel does depends on the run's gamePhase, so
 * tests set that first.
 */
#include <gtest/gtest.h>

#include "platform/input/InputInjector.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "run/ActionTracker.h"
#include "run/ArcadeGameManager.h"
#include "run/LevelTestFixture.h"
#include "run/TerrainTrigger.h"
#include "run/TutorialUIManager.h"

namespace {

class TutorialRunTest : public LevelTest {
protected:
  void SetUp() override {
    LevelTest::SetUp();
    Start("TUTORIAL");
    tutorial = TutorialUIManager::instance.get();
    run = ArcadeGameManager::instance.get();
    ASSERT_TRUE(tutorial && run);
  }
  Button* ButtonOf(int panel) const {
    // The button has to be the panel's first child, or this returns the wrong component or none.
    return tutorial->tutoPanels[panel]->GetChild(0)->GetComponent<Button>();
  }
  int TriggersNamed(const std::string& type) const {
    int n = 0;
    for (TerrainTrigger* t : Triggers()) n += t->triggerType == type;
    return n;
  }
  TutorialUIManager* tutorial = nullptr;
  ArcadeGameManager* run = nullptr;
};

TEST_F(TutorialRunTest, APanelStopsTheRunAndItsButtonAnswersAfterARealSecond) {
  run->gamePhase = 1;
  tutorial->CallPanel(0);
  EXPECT_TRUE(tutorial->PanelShown(0));
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_EQ(Time::fixedDeltaTime(), 0);
  EXPECT_FALSE(ButtonOf(0)->Press());  // a stray tap does nothing
  StepSeconds(0.9f);
  EXPECT_FALSE(ButtonOf(0)->interactable());
  // 0.9 + 0.2 = 1.1 s of real time; game time stands still, so a wait counted in it would never
  // end.
  StepSeconds(0.2f);
  EXPECT_TRUE(ButtonOf(0)->interactable());
  ASSERT_TRUE(ButtonOf(0)->Press());
  EXPECT_FALSE(tutorial->PanelShown(0));
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(TutorialRunTest, APanelEndsAnAimFirstSoTheReleaseCannotRestartTime) {
  run->gamePhase = 1;
  InputInjector::Press(0, Vector2(500, 500));
  Step(2);
  run->StartShootPhase(0);
  Step();
  ASSERT_TRUE(run->selectPhase);
  tutorial->CallPanel(1);
  EXPECT_FALSE(run->selectPhase);
  InputInjector::Release(0);
  Step(5);
  EXPECT_EQ(Time::timeScale(), 0);  // the finger's release no longer sets time going
}

TEST_F(TutorialRunTest, ThePhaseDecidesWhatAPanelDoes) {
  // Paused while the panel showed: its close leaves the pause's time alone.
  run->gamePhase = 1;
  tutorial->CallPanel(2);
  // The pause is set by hand, so time is still at 0 from the panel, and closing must not raise it
  // to 1.
  run->gamePhase = 5;
  run->previousGamePhase = 1;
  tutorial->ClosePanel();
  EXPECT_FALSE(tutorial->PanelShown(2));
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_EQ(run->previousGamePhase, 1);
  // An ended run shows no panel and keeps its time.
  Time::SetTimeScaleAndStep(1, 0.02f);
  run->gamePhase = 4;
  tutorial->CallPanel(3);
  EXPECT_FALSE(tutorial->PanelShown(3));
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(TutorialRunTest, TheKillCountPlacesTheEliteThenTheEnd) {
  const struct {
    int kills;
    int elites;
    int ends;
  } cases[] = {{4, 0, 0}, {5, 1, 0}, {9, 1, 0}, {10, 1, 1}, {15, 1, 1}};
  int killed = 0;
  for (const auto& c : cases) {
    // Kills add up across the cases: the second case adds only one to the first four.
    for (; killed < c.kills; ++killed) tutorial->CheckQuantity(nullptr);
    Step();
    EXPECT_EQ(TriggersNamed("Tuto05_Elite"), c.elites) << c.kills;
    EXPECT_EQ(TriggersNamed("Tuto08_GG"), c.ends) << c.kills;
  }
  // The count runs on below zero: fifteen kills against the ten that bring the end leave -5, and
  // neither trigger is placed twice.
  EXPECT_EQ(tutorial->patternQuantity, -5);
  EXPECT_TRUE(tutorial->isChecked);
}

TEST_F(TutorialRunTest, TheGGPanelsButtonWinsTheTutorial) {
  run->gamePhase = 1;
  // Cleared first, so that finding it set afterwards can only come from what follows.
  ActionTracker::instance->shouldLaunchCheck = false;
  level->TriggerTuto08();
  ASSERT_TRUE(tutorial->PanelShown(3));
  StepSeconds(1.1f);
  ASSERT_TRUE(ButtonOf(3)->Press());
  EXPECT_TRUE(ActionTracker::instance->shouldLaunchCheck);
  EXPECT_EQ(run->gamePhase, 4);
  EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
