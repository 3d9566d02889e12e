// The hub tutorial's panels and the boards a player opens while they show: each board, opened
// by its button, takes every touch on its own controls (none lies under a tutorial panel) and
// closes by its Close; the tutorial panel is still there once the board is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CanvasScript.h"
#include "core/SavableManager.h"
#include "hub/Loader.h"
#include "hub/LoaderTestFixture.h"
#include "hub_ui/RankingBoard.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/input/InputInjector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "run/TutorialUIManager.h"

namespace {

using SM = SavableManager;

class HubTutorialBoardsTest : public HubLoadingTest {
protected:
  // A named player back in the hub after the tutorial run: the hub tutorial's first panel shows.
  void TutorialHub() {
    UseRecord(0, "AUTO03");
    SM::SetPlayerName("Nova");
    SM::SetTutorialState(1);
    SM::SetKilledBoss(12);  // a challenge tier to claim, so the board's claim button shows
    Loader* loader = LoadHub();
    for (int i = 0; i < 600 && loader && !loader->loadingFinished(); ++i) Step();
    ASSERT_TRUE(loader && loader->loadingFinished());
    ASSERT_TRUE(TutorialUIManager::instance);
    Step(30);
  }
  static bool IsOpen(const std::string& panel) {
    const CanvasScript* p = CanvasScript::Find(panel);
    return p && p->canvas && p->canvas->enabled();
  }
  static Vector2 Centre(const GameObject& o) {
    const Vector3 p = o.transform().position();
    return {p.x, p.y};
  }
  // Whether a finger on the control reaches it: the first thing hit is the control or inside it.
  static bool Reaches(const GameObject& control) {
    const std::vector<GameObject*> hits = EventSystem::RaycastAll(Centre(control));
    for (const GameObject* o = hits.empty() ? nullptr : hits.front(); o; o = o->parent())
      if (o == &control) return true;
    return false;
  }
  // The shown, pressable controls of a panel that a finger cannot reach.
  static std::vector<std::string> Covered(const std::string& panel) {
    std::vector<std::string> covered;
    const CanvasScript* p = CanvasScript::Find(panel);
    if (!p) return {"no panel " + panel};
    for (Button* b : p->gameObject()->GetComponentsInChildren<Button>(false))
      if (b->gameObject()->activeInHierarchy() && b->IsInteractable() && !Reaches(*b->gameObject()))
        covered.push_back(b->gameObject()->name());
    return covered;
  }
  void Tap(const std::string& name) {
    GameObject* control = GameObject::Find(name);
    ASSERT_NE(control, nullptr) << name;
    ASSERT_TRUE(Reaches(*control)) << name << " lies under something";
    InputInjector::Press(3, Centre(*control));
    InputInjector::Release(3);
    Step(30);
  }
};

TEST_F(HubTutorialBoardsTest, ABoardOpenedDuringTheHubTutorialTakesItsTouchesAndCloses) {
  TutorialHub();
  const struct {
    const char* button;
    const char* panel;
    const char* close;
  } boards[] = {
      {"RankingButton", RankingBoard::kPanel, "RankingClose"},
      {"ChallengesButton", "Canvas_Challenges", "ChallengesClose"},
      {"NextRankButton", "LevelUp", "LevelUpClose"},
  };
  TutorialUIManager* tutorial = TutorialUIManager::instance.get();
  for (int shown : {0, 1, 2, 3, 4, 7}) {
    tutorial->ClosePanelIdle();
    tutorial->CallPanelIdle(shown);
    for (const auto& b : boards) {
      SCOPED_TRACE(std::string(b.panel) + " over tutorial panel " + std::to_string(shown));
      Tap(b.button);
      for (int i = 0; i < 300 && !IsOpen(b.panel); ++i) Step();
      ASSERT_TRUE(IsOpen(b.panel));
      Step(60);
      EXPECT_EQ(Covered(b.panel), std::vector<std::string>{});
      Tap(b.close);
      Step(30);
      EXPECT_FALSE(IsOpen(b.panel));
      EXPECT_TRUE(tutorial->PanelShown(shown)) << "the tutorial goes on under the board";
    }
  }
}

}  // namespace
