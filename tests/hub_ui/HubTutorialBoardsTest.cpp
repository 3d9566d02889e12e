// The hub tutorial's panels and the boards a player opens while they show: each board, opened
// by its buttons, takes every touch on its own controls (none lies under a tutorial panel) and
// closes by its Close; the tutorial panel is still there, and usable, once the board is gone.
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
#include "platform/ui/RectMask.h"
#include "run/TutorialUIManager.h"

namespace {

using SM = SavableManager;

class HubTutorialBoardsTest : public HubLoadingTest {
protected:
  // A named player back in the hub after the tutorial run: the hub tutorial's first panel shows.
  void TutorialHub(int currencyA = 0) {
    UseRecord(currencyA, "AUTO03");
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
  // The shown, pressable controls of a panel that a finger cannot reach (a list's rows
  // scrolled out of its window are not shown).
  static std::vector<std::string> Covered(const std::string& panel) {
    std::vector<std::string> covered;
    const CanvasScript* p = CanvasScript::Find(panel);
    if (!p) return {"no panel " + panel};
    for (Button* b : p->gameObject()->GetComponentsInChildren<Button>(false))
      if (b->gameObject()->activeInHierarchy() && b->IsInteractable() &&
          RectMask::PointVisible(*b->gameObject(), Centre(*b->gameObject())) && !Reaches(*b->gameObject()))
        covered.push_back(b->gameObject()->name());
    return covered;
  }
  // A tap on the shown control of that name inside a shown panel, or anywhere when none.
  static GameObject* ShownControl(const std::string& name, const std::string& panel = "") {
    for (const Ref<CanvasScript>& p : CanvasScript::RegisteredPanels()) {
      if (!p || (!panel.empty() && p->canvasName != panel) || !IsOpen(p->canvasName)) continue;
      for (Button* b : p->gameObject()->GetComponentsInChildren<Button>(false))
        if (b->gameObject()->name() == name && b->gameObject()->activeInHierarchy()) return b->gameObject();
    }
    return panel.empty() ? GameObject::Find(name) : nullptr;
  }
  // The popup over the others when one shows, else the board shown (the base view's top bar aside).
  static std::string OpenPopup() {
    for (const char* popup : {"Description", "Custom_Corvette"})
      if (IsOpen(popup)) return popup;
    for (const Ref<CanvasScript>& p : CanvasScript::RegisteredPanels())
      if (p && IsOpen(p->canvasName) && p->canvasName != "UIBase") return p->canvasName;
    return "";
  }
  void Tap(const std::string& name, const std::string& panel = "") {
    GameObject* control = ShownControl(name, panel);
    ASSERT_NE(control, nullptr) << name;
    ASSERT_TRUE(Reaches(*control)) << name << " lies under something: "
                                   << EventSystem::RaycastAll(Centre(*control)).front()->name();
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

// Every board and popup a player opens from the base view, opened by the player's own taps:
// whichever hub tutorial panel shows, none of its controls lies under it (the armory's elite
// talents, the hangar's lower rows, the map's launch button, the description board's Close...),
// and back on the base view the tutorial panel's button is under the finger again.
TEST_F(HubTutorialBoardsTest, EveryBoardAndPopupOfTheHubTakesItsTouchesOverTheTutorial) {
  TutorialHub();
  // Each tap, and the panel it opens.
  struct Move {
    const char* tap;
    const char* opens;
  };
  const struct {
    std::vector<Move> moves;
  } boards[] = {
      {{{"ArmoryButton", "TalentsMenu"}}},
      {{{"ArmoryButton", "TalentsMenu"}, {"Talent_ELIT", "Description"}}},
      {{{"ArmoryButton", "TalentsMenu"}, {"TechButton", "TechMenu"}}},
      {{{"ArmoryButton", "TalentsMenu"}, {"TurretWeaponsButton", "SelectWeapon"}}},
      // The hangar's button zooms on the ship before its list opens.
      {{{"ShipsButton", "Custom_MainShip"}}},
      {{{"ShipsButton", "Custom_MainShip"}, {"Skin_SHSK01", "Description"}}},
      {{{"ShipsButton", "Custom_MainShip"}, {"DronesTab", "Custom_Corvette"}}},
      {{{"SceneSelectButton", "SceneSelect"}}},
      {{{"LifeButton", "LifeShop"}}},
  };
  TutorialUIManager* tutorial = TutorialUIManager::instance.get();
  for (const auto& b : boards) {
    std::string path;
    for (const Move& m : b.moves) path += std::string(m.tap) + " -> " + m.opens + " ";
    SCOPED_TRACE(path);
    for (const Move& m : b.moves) {
      Tap(m.tap);
      if (HasFatalFailure()) return;
      for (int i = 0; i < 300 && !IsOpen(m.opens); ++i) Step();
      ASSERT_TRUE(IsOpen(m.opens));
      Step(60);
    }
    const char* panel = b.moves.back().opens;
    for (int shown : {0, 1, 2, 3, 4, 7}) {
      tutorial->ClosePanelIdle();
      tutorial->CallPanelIdle(shown);
      EXPECT_EQ(Covered(panel), std::vector<std::string>{}) << "tutorial panel " << shown;
    }
    // Back to the base view by the boards' own ways back, the popup's first.
    for (int i = 0; i < 6 && !IsOpen("MainMenu"); ++i)
      for (const char* back : {"CloseButton", "CloseDroneModels", "HangarBack", "BackButton"})
        if (GameObject* control = ShownControl(back, OpenPopup()); control && Reaches(*control)) {
          Tap(back, OpenPopup());
          Step(60);
          break;
        }
    ASSERT_TRUE(IsOpen("MainMenu"));
  }
  // The present's claim button, as a watched video shows it beside the present.
  UIManager::instance->claimButton->gameObject()->SetActive(true);
  for (int shown : {0, 1, 2, 3, 4, 7}) {
    tutorial->ClosePanelIdle();
    tutorial->CallPanelIdle(shown);
    for (const char* view : {"UIBase", "MainMenu", "Present"})
      EXPECT_EQ(Covered(view), std::vector<std::string>{}) << "tutorial panel " << shown;
    const GameObject* button = tutorial->tutoPanels[static_cast<size_t>(shown)]->FindChild("TutoButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(Reaches(*button)) << "tutorial panel " << shown << "'s button";
  }
}

// The first purchase, as a new player makes it: the armory, a talent's board, Buy. The next
// step of the tutorial comes with the board still open, whose Close the player can tap; back
// on the base view the step's own button goes on to the next one.
TEST_F(HubTutorialBoardsTest, AfterTheFirstPurchaseTheBoardClosesAndTheNextStepGoesOn) {
  TutorialHub(5000);
  TutorialUIManager* tutorial = TutorialUIManager::instance.get();
  ASSERT_TRUE(tutorial->PanelShown(0));
  Tap("TutoButton");  // "Next", twice: the step that asks for a first upgrade
  Tap("TutoButton");
  ASSERT_TRUE(tutorial->PanelShown(2));
  Tap("ArmoryButton");
  Tap("Talent_MAXH");
  ASSERT_TRUE(IsOpen("Description"));
  Tap("BuyButton", "Description");
  EXPECT_EQ(SM::TutorialState(), 2);
  EXPECT_TRUE(tutorial->PanelShown(3));
  Step(60);
  EXPECT_EQ(Covered("Description"), std::vector<std::string>{});
  Tap("CloseButton", "Description");
  EXPECT_FALSE(IsOpen("Description"));
  Tap("BackButton", "TalentsMenu");
  ASSERT_TRUE(IsOpen("UIBase"));
  ASSERT_TRUE(tutorial->PanelShown(3));
  Tap("TutoButton");
  EXPECT_TRUE(tutorial->PanelShown(4));
  EXPECT_FALSE(tutorial->PanelShown(3));
}

}  // namespace
