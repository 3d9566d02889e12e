// The run's start menu: which start buttons show, the mission's objective panels, and the
// locking and real-time closing once a start is chosen.
#include <gtest/gtest.h>

#include "hub/MissionDetails.h"
#include "hub/MissionTracker.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "run/ActionTracker.h"
#include "run/ArcadeUIManager.h"
#include "run/GameObjectives.h"
#include "run/InGame_StartMenuScript.h"
#include "support/HeadlessFixture.h"

namespace {

GameObject* AddButton(const char* name, GameObject* parent) {
  GameObject* object = GameObject::Create(name, parent);
  object->AddComponent<Button>();
  return object;
}

// The menu is wired by hand with one classic start, three zones and two objective panels, so tests
// can ask for more zones or objectives than there are places to show them.
class StartMenuTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    GameObject* root = GameObject::Create("StartMenu");
    menu = root->AddComponent<InGame_StartMenuScript>();
    menu->classicStartButton = AddButton("ClassicStart", root);
    menu->selectAZoneGO = GameObject::Create("SelectAZone", root);
    for (const char* name : {"Zone1", "Zone2", "Zone3"}) menu->boostButtons.push_back(AddButton(name, root));
    for (const char* name : {"Objective1", "Objective2"}) {
      GameObject* panel = GameObject::Create(name, root);
      menu->missionObjGO.push_back(panel);
      Text* text = GameObject::Create("Text", panel)->AddComponent<Text>();
      // Leftover text lets a test tell a panel that was rewritten or emptied from one that was
      // never touched.
      text->SetText("left from before");
      menu->missionObjTexts.push_back(text);
    }
    // One frame runs before each test body, so the menu's first frame is already behind it when a
    // test acts.
    Step();
  }
  void TearDown() override {
    // The time scale outlives a test, and the last test here sets it to 0; without this reset the
    // next test would begin with its game time stopped.
    Time::SetTimeScale(1);
    HeadlessTest::TearDown();
  }

  // A current mission naming these objectives, and a tally that knows "KILL" and "DIST" (no text
  // manager: a description shows its code).
  void PlayMission(std::vector<std::string> objectives) {
    auto* actions = GameObject::Create("ActionTracker")->AddComponent<ActionTracker>();
    GameObjectives kill;
    kill.objName = "KILL";
    kill.objDesc = "OBJ_KILL";
    GameObjectives dist;
    dist.objName = "DIST";
    dist.objDesc = "OBJ_DIST";
    // DIST stands second here, while a mission may name it first: the text has to be found by
    // name, not by position.
    actions->objectivesArray = {kill, dist};
    auto* missions = GameObject::Create("MissionTracker")->AddComponent<MissionTracker>();
    missions->MissionDetails.resize(1);
    missions->MissionDetails[0].missionObjectives = std::move(objectives);
    // The address points into the tracker's own vector, so the resize has to come first; growing
    // the vector later would move the element from under any pointer still held.
    missions->SetCurrentMission(&missions->MissionDetails[0]);
  }
  std::string PanelText(size_t i) const { return menu->missionObjTexts[i]->text(); }
  bool PanelShown(size_t i) const { return menu->missionObjGO[i]->activeSelf(); }

  InGame_StartMenuScript* menu = nullptr;
};

TEST_F(StartMenuTest, AdaptShowsTheClassicStartOrAsManyZonesAsAskedAndExist) {
  struct Case {
    int asked;
    int zonesShown;
  };
  // The same menu goes through all cases in turn, so each call must also undo the one before:
  // going from 0 to 1 hides the classic start again. Nine asked with three zones shows three, and
  // -3 counts as none.
  for (Case c : {Case{-3, 0}, Case{0, 0}, Case{1, 1}, Case{3, 3}, Case{9, 3}}) {
    menu->AdaptStartMenu(c.asked);
    int shown = 0;
    for (const auto& zone : menu->boostButtons) shown += zone->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, c.zonesShown) << c.asked;
    // Together with the count, this shows that zones fill from the front: for one asked, one is
    // active and it is the first.
    EXPECT_EQ(menu->boostButtons[0]->activeSelf(), c.zonesShown > 0) << c.asked;
    EXPECT_EQ(menu->selectAZoneGO->activeSelf(), c.zonesShown > 0) << c.asked;
    EXPECT_EQ(menu->classicStartButton->activeSelf(), c.zonesShown == 0) << c.asked;
  }
}

TEST_F(StartMenuTest, PanelsShowTheMissionsObjectivesUpToThePanelCount) {
  // Three objectives for two panels; the second one is unknown to the tally.
  PlayMission({"KILL", "NO_SUCH_OBJECTIVE", "DIST"});
  // No refresh is called here: adapting the menu has to fill the panels as well.
  menu->AdaptStartMenu(0);
  EXPECT_TRUE(PanelShown(0) && PanelShown(1));
  EXPECT_EQ(PanelText(0), "OBJ_KILL");
  // An unknown objective keeps its panel, emptied of the old text; DIST does not move up into its
  // place.
  EXPECT_EQ(PanelText(1), "");
}

TEST_F(StartMenuTest, PanelsBeyondTheMissionsObjectivesAreHidden) {
  PlayMission({"DIST"});
  menu->RefreshPanelsObj();
  EXPECT_TRUE(PanelShown(0));
  EXPECT_FALSE(PanelShown(1));
  EXPECT_EQ(PanelText(0), "OBJ_DIST");
}

TEST_F(StartMenuTest, WithoutACurrentMissionThePanelsAreLeftAlone) {
  // No tracker of either kind exists in this test, so the refresh has to cope with their absence
  // and not merely with an empty mission.
  menu->RefreshPanelsObj();
  EXPECT_TRUE(PanelShown(0) && PanelShown(1));
  EXPECT_EQ(PanelText(0), "left from before");
}

TEST_F(StartMenuTest, AChosenStartLocksEveryButtonAndClosesAfterOneRealSecond) {
  auto* display = GameObject::Create("ArcadeUIManager")->AddComponent<ArcadeUIManager>();
  display->pauseButtonGO = GameObject::Create("PauseButton");
  Step();
  display->DisplayStartMenu("DESTROY EVERYTHING!", 0);
  EXPECT_TRUE(menu->gameObject()->activeSelf());
  EXPECT_FALSE(display->pauseButtonGO->activeSelf());

  display->LockStartMenuBoost();
  EXPECT_FALSE(menu->classicStartButton->GetComponent<Button>()->interactable());
  for (const auto& zone : menu->boostButtons) EXPECT_FALSE(zone->GetComponent<Button>()->interactable());

  // The closing counts real time: a stopped game does not keep the menu open.
  Time::SetTimeScale(0);
  // The pause button comes back at once, while the menu stays until its second is over: still open
  // at 0.8 s, closed by 0.8 + 0.4 = 1.2 s. The 0.2 s on either side keeps the result independent
  // of the exact frame in which it closes.
  display->CloseStartMenu();
  EXPECT_TRUE(display->pauseButtonGO->activeSelf());
  StepSeconds(0.8f);
  EXPECT_TRUE(menu->gameObject()->activeSelf());
  StepSeconds(0.4f);
  EXPECT_FALSE(menu->gameObject()->activeSelf());
}

}  // namespace
