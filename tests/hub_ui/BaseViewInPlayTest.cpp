// The hub's base view as a player reaches it with taps: the boards close onto the whole top
// bar and its sound switches, and a player named at the first launch, back from the tutorial
// run, taps the name plate without being asked for a name again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CanvasScript.h"
#include "core/SavableManager.h"
#include "hub/Loader.h"
#include "hub/LoaderTestFixture.h"
#include "hub_ui/BoardsController.h"
#include "hub_ui/NameEntryPanel.h"
#include "hub_ui/RankingBoard.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/input/InputInjector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "run/EndGameDataStorer.h"
#include "run/ScriptedPlayer.h"

namespace {

using SM = SavableManager;

class BaseViewInPlayTest : public HubLoadingTest {
protected:
  void LoadedHub() {
    Loader* loader = LoadHub();
    for (int i = 0; i < 600 && loader && !loader->loadingFinished(); ++i) Step();
    ASSERT_TRUE(loader && loader->loadingFinished());
    Step(30);
  }
  static bool IsOpen(const std::string& panel) {
    const CanvasScript* p = CanvasScript::Find(panel);
    return p && p->canvas && p->canvas->enabled();
  }
  // What the player sees of the base view: the top bar whole (not reduced, the name and the
  // level shown) and the sound switches.
  static bool WholeBaseView() {
    const UIManager* ui = UIManager::instance.get();
    if (!ui || !IsOpen("UIBase") || !IsOpen("MainMenu")) return false;
    const Animator* bar = ui->UpBarAnimator.get();
    const GameObject* name = ui->playerNameText ? ui->playerNameText->gameObject() : nullptr;
    return bar && !bar->GetBool("Reduced") && name && name->activeInHierarchy() && ui->soundButtonsGO &&
           ui->soundButtonsGO->activeInHierarchy();
  }
  // A finger's tap on the control's centre; it must be the first thing under the finger.
  void Tap(const std::string& name) {
    GameObject* control = GameObject::Find(name);
    ASSERT_NE(control, nullptr) << name;
    const Vector3 at = control->transform().position();
    const std::vector<GameObject*> hits = EventSystem::RaycastAll({at.x, at.y});
    bool reaches = false;
    for (const GameObject* o = hits.empty() ? nullptr : hits.front(); o && !reaches; o = o->parent()) reaches = o == control;
    ASSERT_TRUE(reaches) << name << " lies under " << (hits.empty() ? "nothing" : hits.front()->name());
    InputInjector::Press(3, {at.x, at.y});
    InputInjector::Release(3);
    Step(30);
  }
};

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
