// The scripted player's look round the hub once its runs are played, on a prepared save: every
// board of the tour is opened and left through the touch input (the star map's recaps too), the
// ship list follows a drag once the drone models' popup has closed over it, the board of a
// hull whose row is below the list's window is reached by a drag, and nothing the player owns
// or flies changes.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "combat/SpaceShipManager.h"
#include "core/CanvasScript.h"
#include "core/SavableManager.h"
#include "hub/Loader.h"
#include "hub/MissionTracker.h"
#include "hub/LoaderTestFixture.h"
#include "hub_ui/BoardsController.h"
#include "hub_ui/UIManager.h"
#include "platform/ui/Canvas.h"
#include "run/ScriptedPlayer.h"

namespace {

using SM = SavableManager;

class ScriptedHubTourTest : public HubLoadingTest {
protected:
  // A named player at level 2 past the tutorial and the first missions, flying ship model 2
  // with drone model 1, in a loaded hub; the scripted player has played its runs.
  ScriptedPlayer* TourHub(int hull = 2) {
    UseRecord(50, "AUTO04TURR01DRQT01CRIT02");  // too little for the armory: the tour alone
    SM::SetPlayerName("Nova");
    SM::SetTutorialState(2);
    SM::SetWelcomeGift(true);  // taken on an earlier visit
    SM::SetStringColorSelect("SHSK0101SHSK0200SHSK0301SHSK0701DRSK0101DRSK0201DRSK0300");
    SM::SetSpaceshipModelNumber(hull);
    SM::SetCorvetteAttackModelNumber(1);
    SM::SetCurrencyC(100);
    Loader* loader = LoadHub();
    for (int i = 0; i < 600 && loader && !loader->loadingFinished(); ++i) Step();
    EXPECT_TRUE(loader && loader->loadingFinished());
    // The first zone and the first objective mission done: Infinity and the next missions open.
    for (const char* done : {"ZONE01", "YIR01"})
      if (MissionDetails* m = MissionTracker::instance->GetMissionByName(done)) m->objectivesSuccess = {true, false, false};
    ScriptedPlayer* player = ScriptedPlayer::Create();
    player->runsToPlay = 0;
    return player;
  }
  static bool IsOpen(const std::string& panel) {
    const CanvasScript* p = CanvasScript::Find(panel);
    return p && p->canvas && p->canvas->enabled();
  }
  // Steps until `done`, noting every watched panel that shows on the way.
  bool StepUntil(const std::function<bool()>& done, int frames = 4000) {
    for (int i = 0; i < frames && !done(); ++i) {
      Step();
      for (const char* p : kWatched)
        if (IsOpen(p)) seen.insert(p);
      musicWentOff = musicWentOff || !SM::MusicState();
      soundWentOff = soundWentOff || !SM::SoundState();
    }
    return done();
  }
  static constexpr const char* kWatched[] = {"Canvas_Ranking", "LifeShop",    "Custom",     "Custom_MainShip",
                                             "Description",    "Custom_Corvette", "SelectWeapon", "WeaponList",
                                             "TalentsMenu",    "TechMenu",    "BreachDrone", "SceneSelect"};
  std::set<std::string> seen;
  bool musicWentOff = false, soundWentOff = false;
};

// The hull flown: one whose row is in the ship list's window, and the lance hull SHSK07, whose
// row is below it (the list is dragged up to its board and back before the tour's own drag).
struct FlownHull {
  int model;
  bool belowTheWindow;
};
void PrintTo(const FlownHull& h, std::ostream* out) { *out << "hull model " << h.model; }
class ScriptedHubTourHullTest : public ScriptedHubTourTest, public ::testing::WithParamInterface<FlownHull> {};

TEST_P(ScriptedHubTourHullTest, EveryBoardOfTheTourIsOpenedAndLeftAndNothingOwnedChanges) {
  const FlownHull hull = GetParam();
  ScriptedPlayer* player = TourHub(hull.model);
  const std::string before = ScriptedPlayer::HubStateLine();
  const std::string colours = SM::StringColorSelect();
  const std::vector<std::string> weapons = *SM::TypeOfWeapon();
  const size_t attack = SpaceShipManager::instance->droneAttackList.size();
  ASSERT_TRUE(StepUntil([&] { return player->toursDone == 1; }));
  EXPECT_EQ(seen, std::set<std::string>(std::begin(kWatched), std::end(kWatched)));
  EXPECT_TRUE(player->shipListScrolled) << "the ship list did not follow the drag after the drone models";
  if (hull.belowTheWindow) {
    EXPECT_GT(player->tourDrags, 2) << "no drag brought the flown hull's row into view";
    EXPECT_EQ(player->tourDrags % 2, 0) << "the drags up to the hull's row were not undone";
  } else {
    EXPECT_EQ(player->tourDrags, 2);
  }
  EXPECT_GE(player->tourTaps, 12);
  EXPECT_EQ(player->hubTaps, 0) << "the tour's taps are counted apart from the armory's and the map's";
  EXPECT_EQ(player->purchases, 0);
  // Back in the base view, with the same figures, models and fleet.
  EXPECT_TRUE(IsOpen("UIBase"));
  for (const char* p : kWatched) EXPECT_FALSE(IsOpen(p)) << p;
  EXPECT_EQ(ScriptedPlayer::HubStateLine(), before);
  EXPECT_EQ(SM::SpaceshipModelNumber(), hull.model);
  EXPECT_EQ(SM::CorvetteAttackModelNumber(), 1);
  // The music and sound switches were each turned off and on again.
  EXPECT_TRUE(musicWentOff && soundWentOff) << "a sound switch was never tapped";
  EXPECT_TRUE(SM::MusicState());
  EXPECT_TRUE(SM::SoundState());
  EXPECT_EQ(log.Count("the hub tour goes on without it"), 0u);
  EXPECT_EQ(SM::StringColorSelect(), colours);
  EXPECT_EQ(*SM::TypeOfWeapon(), weapons) << "a turret took another weapon";
  EXPECT_EQ(SpaceShipManager::instance->droneAttackList.size(), attack);
  // The star map's recaps of the missions in its window: a locked one, Infinity, the daily one
  // and an objective mission; no run launched.
  std::vector<std::string> recaps;
  for (const LogLine& line : log.Lines())
    if (line.text.rfind("scripted player: reads the recap of ", 0) == 0) recaps.push_back(line.text.substr(36));
  EXPECT_EQ(recaps, (std::vector<std::string>{"YIR03", "INFINITY", "DAILY", "YIR01"}));
  EXPECT_EQ(player->runsLaunched, 0);
  for (const LogLine& line : log.Lines()) EXPECT_EQ(line.text.find("did not answer"), std::string::npos) << line.text;
  // One tour a hub.
  Step(600);
  EXPECT_EQ(player->toursDone, 1);
}

INSTANTIATE_TEST_SUITE_P(Hulls, ScriptedHubTourHullTest,
                         ::testing::Values(FlownHull{2, false}, FlownHull{6, true}),
                         [](const ::testing::TestParamInfo<FlownHull>& info) {
                           return "Model" + std::to_string(info.param.model);
                         });

TEST_F(ScriptedHubTourTest, ALevelUpBoardThatOpenedByItselfIsClosedBeforeTheTourGoesOn) {
  ScriptedPlayer* player = TourHub();
  // The tour has begun (the boards' visit is over) when a purchase's level-up opens the board.
  ASSERT_TRUE(StepUntil([&] { return IsOpen("LifeShop"); }));
  BoardsController::instance->CallLevelUpPanel(2);
  ASSERT_TRUE(IsOpen(BoardsController::kLevelUpPanel));
  ASSERT_TRUE(StepUntil([&] { return player->toursDone == 1; }));
  EXPECT_FALSE(IsOpen(BoardsController::kLevelUpPanel));
  EXPECT_TRUE(IsOpen("UIBase"));
}

}  // namespace
