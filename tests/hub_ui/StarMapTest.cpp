// The star map: which missions are open, their link lines, objective icons and emblems, the
// daily button, and the recap of a choice.
#include <gtest/gtest.h>

#include "core/TextFormat.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"
#include "tests/hub_ui/StarMapFixture.h"

namespace {

TEST(TextFormatTest, FillsThePlacesItHasAndLeavesTheRestAsWritten) {
  const struct {
    const char* pattern;
    std::vector<std::string> args;
    const char* out;
  } cases[] = {
      {"Complete {0} to unlock", {"Green Fields I"}, "Complete Green Fields I to unlock"},
      {"Next in {0}", {}, "Next in {0}"},                 // a missing argument
      {"{1} after {0}", {"a"}, "{1} after a"},
      {"no place", {"extra", "more"}, "no place"},         // extra arguments
      {"{{0}} is {0}", {"x"}, "{0} is x"},
      {"{", {"x"}, "{"},
      {"{a} {0", {"x"}, "{a} {0"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextFormat::Format(c.pattern, c.args), c.out) << c.pattern;
}

TEST_F(StarMapTest, ANewPlayerFindsTheFirstZoneOpenAndTheRestLockedBehindIt) {
  UIManager* ui = OpenMap();
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(CanvasScript::Find("SceneSelect")->canvas->enabled());
  MapButtonScript* first = Button("ZONE01");
  MapButtonScript* next = Button("YIR01");
  ASSERT_TRUE(first && next);
  EXPECT_TRUE(first->isAvailable);
  EXPECT_FALSE(Shown(first->lockIcon));
  EXPECT_TRUE(Shown(first->newIcon));  // never played
  EXPECT_FALSE(next->isAvailable);
  EXPECT_TRUE(Shown(next->lockIcon));
  // Locked but pressable, to say what opens it.
  EXPECT_TRUE(next->GetComponent<::Button>()->interactable());
  // One line to the mission before, tinted while locked.
  ASSERT_EQ(next->relatedLiens.size(), 1u);
  EXPECT_EQ(next->relatedLiens[0]->GetComponent<Image>()->color(), Color(1, 1, 1, 0.4f));
  const Vector3 from = next->transform().position(), to = first->transform().position();
  EXPECT_NEAR(next->relatedLiens[0]->rect().width, (to - from).magnitude(), 0.5f);
  // The first mission's three icons fan out from 10 degrees by 20.
  ASSERT_EQ(first->objectivesImage.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(first->objectivesImage[i]->transform().localRotation().eulerAngles().z, i == 0 ? 10 : 360 - 10 - 20 * (i - 1),
                1e-3);
  // The daily mission waits for the first mission's first objective.
  EXPECT_FALSE(ui->starMapScript->dailyMissionButton->gameObject()->activeSelf());
}

TEST_F(StarMapTest, AMissionOpensWhenItsPrerequisitesHaveTheirFirstObjective) {
  UIManager* ui = OpenMap();
  Complete("ZONE01", {true, false, false});
  ui->OpenZoneSelection();
  EXPECT_TRUE(Button("YIR01")->isAvailable);
  EXPECT_TRUE(Button("INFINITY")->isAvailable);
  EXPECT_FALSE(Button("YIR02")->isAvailable);
  EXPECT_EQ(Button("YIR01")->relatedLiens[0]->GetComponent<Image>()->color(), Color::white());
  EXPECT_TRUE(ui->starMapScript->dailyMissionButton->gameObject()->activeSelf());

  // A prerequisite whose mission the registry does not have does not block.
  MapButtonScript* ghost = Button("YIR06");
  ghost->missionName = "NO_SUCH_MISSION";
  Button("ZONE03")->UpdateMapButton();
  EXPECT_TRUE(Button("ZONE03")->isAvailable);
}

TEST_F(StarMapTest, IconsAndTheEmblemFollowTheDifficultiesDone) {
  UIManager* ui = OpenMap();
  Complete("ZONE01", {true, false, false});
  ui->OpenZoneSelection();
  MapButtonScript* obj = Button("YIR01");
  const StarMap_MenuScript& map = *ui->starMapScript;
  // Easy and medium (YIR01BIS) icons, the medium ones after the easy ones.
  ASSERT_EQ(obj->objectivesImage.size(), 3u);
  ASSERT_EQ(obj->objectivesMediumImage.size(), 3u);
  EXPECT_TRUE(obj->objectivesHardImage.empty());
  EXPECT_NEAR(obj->objectivesMediumImage[2]->transform().localRotation().eulerAngles().z, 360 - 90, 1e-3);
  // Medium icons hide until the easy mission's first objective.
  EXPECT_FALSE(Shown(obj->objectivesMediumImage[0]));

  struct Case {
    std::vector<bool> easy, medium;
    std::string firstEasySprite;
    bool mediumShown;
    Color emblem;
    std::string emblemSprite;
  } cases[] = {
      {{true, false, false}, {false, false, false}, map.validatedSpriteEasy, true, Color::white(), "HubEmblem"},
      {{true, true, true}, {false, false, false}, map.validatedSpriteEasy, true, ui->validatedColor, "HubEmblem"},
      {{true, true, true}, {true, true, true}, map.objGold, true, Color::white(), map.missionGold},
  };
  for (const Case& c : cases) {
    Complete("YIR01", c.easy);
    Complete("YIR01BIS", c.medium);
    obj->imageToColorAllValidated->SetColor(Color::white());
    obj->UpdateMapButton();
    EXPECT_EQ(obj->objectivesImage[0]->sprite(), c.firstEasySprite);
    EXPECT_EQ(obj->objectivesImage[1]->sprite(), c.easy[1] ? c.firstEasySprite : map.emptySprite);
    EXPECT_EQ(Shown(obj->objectivesMediumImage[0]), c.mediumShown);
    EXPECT_EQ(obj->imageToColorAllValidated->color(), c.emblem);
    EXPECT_EQ(obj->imageToColorAllValidated->sprite(), c.emblemSprite);
  }
}

TEST_F(StarMapTest, TheDailyButtonSaysAvailableOrCountsDown) {
  UIManager* ui = OpenMap();
  StarMap_MenuScript& map = *ui->starMapScript;
  MapButtonScript& daily = *map.dailyMissionButton;
  map.SetDailyMissionAvaible(true);
  EXPECT_TRUE(daily.isAvailable);
  EXPECT_EQ(map.dailyMissionText->text(), TextManager::GetText("LINE_AVA"));
  EXPECT_FALSE(Shown(daily.lockIcon));
  SavableManager::SetLastMissionTimer(1000);
  SavableManager::SetTimerToServer(1000 + 3600);  // one hour since the last daily mission
  map.SetDailyMissionAvaible(false);
  EXPECT_FALSE(daily.isAvailable);
  EXPECT_EQ(map.dailyMissionText->text(), UIManager::GetTimerText(86400 - 3600));
  EXPECT_EQ(map.dailyMissionText->text(), "23:01");
}

TEST_F(StarMapTest, TheRecapShowsTheChoiceAndWhatALockedMissionNeeds) {
  UIManager* ui = OpenMap(29.6f);
  MapRecapScript& recap = *ui->mapRecapGO;
  // Nothing chosen yet: what to do.
  EXPECT_TRUE(Shown(recap.selectAMissionGO));
  EXPECT_EQ(recap.selectAMissionText->text(), TextManager::GetText("LINE_SCENESELEC2"));

  ui->SetMissionRun(Button("ZONE01"));
  EXPECT_EQ(MissionTracker::instance->currentMission(), Mission("ZONE01"));
  EXPECT_FALSE(Shown(recap.selectAMissionGO));
  EXPECT_EQ(recap.zoneNametext->text(), "Home Front");
  EXPECT_TRUE(Shown(recap.infRecap));
  EXPECT_EQ(recap.infTextFill->text(), "30");  // to the nearest whole number...
  EXPECT_EQ(recap.costTextInf->color(), Color(1, 0, 0, 1));  // ...but 29.6 is not enough
  EXPECT_FALSE(GoShown(*ui));

  // A locked mission names the first mission before it that is not done.
  ui->SetMissionObj(Button("YIR02"));
  EXPECT_FALSE(GoShown(*ui));
  EXPECT_EQ(recap.selectAMissionText->text(), TextFormat::Format(TextManager::GetText("MAPUNLOCK_BASE"), "Green Fields I"));
  Complete("ZONE01", {true, false, false});
  Complete("YIR01", {true, false, false});
  ui->OpenZoneSelection();
  Button("YIR03")->relatedMapButton.insert(Button("YIR03")->relatedMapButton.begin(), Button("YIR01"));
  ui->SetMissionObj(Button("YIR03"));
  EXPECT_EQ(recap.selectAMissionText->text(), TextFormat::Format(TextManager::GetText("MAPUNLOCK_BASE"), "Open Plain I"));

  // An Obj mission: its objectives, coloured by what is done.
  ui->SetMissionObj(Button("YIR01"));
  EXPECT_TRUE(GoShown(*ui));
  EXPECT_EQ(recap.zoneNametext->text(), "Green Fields I");
  EXPECT_EQ(recap.objDescTexts[0]->color(), recap.validatedColor);
  EXPECT_EQ(recap.objDescTexts[1]->color(), recap.nonValidatedColor);
  EXPECT_TRUE(Shown(recap.objCompletes[0]));
  EXPECT_FALSE(Shown(recap.objCompletes[1]));
  EXPECT_EQ(recap.objDescTexts[0]->text(), TextManager::GetText("OBJ_KILL_MARKED"));
}

TEST_F(StarMapTest, DifficultyVariantsOpenOneAfterTheOther) {
  UIManager* ui = OpenMap();
  Complete("ZONE01", {true, false, false});
  ui->OpenZoneSelection();
  MapRecapScript& recap = *ui->mapRecapGO;
  ui->SetMissionObj(Button("YIR01"));
  EXPECT_TRUE(Shown(recap.diffParent));
  EXPECT_TRUE(recap.otherDiffButtons[0]->interactable());
  EXPECT_FALSE(recap.otherDiffButtons[1]->interactable());  // the easy one's first objective first
  EXPECT_FALSE(Shown(recap.otherDiffButtons[2]));
  // Variant 0 is the mission itself, 1 the medium one.
  EXPECT_EQ(recap.ReturnOtherDiff(0), Mission("YIR01"));
  EXPECT_EQ(recap.ReturnOtherDiff(1), Mission("YIR01BIS"));
  EXPECT_EQ(recap.ReturnOtherDiff(-1), nullptr);
  EXPECT_EQ(recap.ReturnOtherDiff(2), nullptr);
  EXPECT_TRUE(log.Contains("MapRecap : No entry in current stored difficulties list"));
  ui->SetMissionObjDiff(1);
  EXPECT_EQ(MissionTracker::instance->currentMission(), Mission("YIR01BIS"));
  EXPECT_EQ(recap.zoneNametext->text(), "Green Fields II");
  ui->SetMissionObjDiff(2);
  EXPECT_TRUE(log.Contains("UI: no mission found"));
  EXPECT_FALSE(GoShown(*ui));

  Complete("YIR01", {true, false, false});
  ui->SetMissionObj(Button("YIR01"));
  EXPECT_TRUE(recap.otherDiffButtons[1]->interactable());
}

}  // namespace

namespace {

// A mission whose stored flags are fewer than its objectives reads the missing ones as not
// met, on the map and in the recap.
TEST_F(StarMapTest, MissingObjectiveFlagsReadAsNotMet) {
  UIManager* ui = OpenMap();
  Complete("ZONE01", {true, false, false});
  Complete("YIR01", {true});
  ui->OpenZoneSelection();
  MapButtonScript* obj = Button("YIR01");
  EXPECT_TRUE(Shown(obj->objectivesImage[0]));
  EXPECT_FALSE(Shown(obj->objectivesImage[1]));
  EXPECT_FALSE(Shown(obj->objectivesImage[2]));
  ui->SetMissionObj(obj);
  const MapRecapScript& recap = *ui->mapRecapGO;
  EXPECT_EQ(recap.objDescTexts[0]->color(), recap.validatedColor);
  for (int i = 1; i < 3; ++i) {
    EXPECT_TRUE(recap.objDescTexts[i]->enabled());
    EXPECT_EQ(recap.objDescTexts[i]->color(), recap.nonValidatedColor);
    EXPECT_FALSE(Shown(recap.objCompletes[i]));
  }
}

}  // namespace
