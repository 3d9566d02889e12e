// The hub's panels: which panels an opening shows and closes, what it does to the top bar,
// the swipe and the scene button, and an unknown name.
#include <gtest/gtest.h>

#include <set>

#include "hub_ui/SwipeMenuScript.h"
#include "platform/animation/Animator.h"
#include "platform/Operations.h"
#include "platform/input/InputInjector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/hub_ui/InterfaceFixture.h"

namespace {

std::set<std::string> OpenPanels() {
  std::set<std::string> open;
  for (const Ref<CanvasScript>& p : CanvasScript::RegisteredPanels())
    if (p->canvas && p->canvas->enabled()) open.insert(p->canvasName);
  return open;
}

// A small registry of panels, as the Part's rules see them.
class SmallRegistryTest : public InterfaceTest {
protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    Load("SmallRegistryScene");
    ui = UIManager::instance.get();
  }
  UIManager* ui = nullptr;
};

const SceneBuilderRegistration kSmallRegistry("SmallRegistryScene", [](Scene&) {
  GameObject::Create("Canvas")->AddComponent<Canvas>();
  GameObject::Create("UI")->AddComponent<UIManager>();
  struct P {
    const char* name;
    std::vector<std::string> companions;
    bool doNotCloseOther;
    bool open;
  };
  for (const P& p : {P{"UIBase", {"MainMenu"}, false, true}, P{"MainMenu", {}, false, true},
                     P{"SceneSelect", {"UIBase"}, false, false}, P{"LifeShop", {}, false, false},
                     P{"Canvas_Help", {}, true, false}, P{"Description", {"LifeShop"}, true, false}}) {
    GameObject* o = GameObject::Create(p.name);
    o->AddComponent<Canvas>()->SetEnabled(p.open);
    auto* panel = o->AddComponent<CanvasScript>();
    panel->canvasName = p.name;
    panel->otherNeededCanvas = p.companions;
    panel->doNotCloseOther = p.doNotCloseOther;
  }
});

TEST_F(SmallRegistryTest, AnOpeningShowsItsCompanionsAndClosesTheRestUnlessItLeavesThem) {
  struct Case {
    std::vector<std::string> opened;
    std::set<std::string> expected;
  } cases[] = {
      {{"SceneSelect"}, {"SceneSelect", "UIBase"}},  // a companion opens, MainMenu closes
      {{"SceneSelect", "UIBase"}, {"UIBase", "MainMenu"}},
      {{"LifeShop"}, {"LifeShop"}},
      {{"Canvas_Help"}, {"Canvas_Help", "UIBase", "MainMenu"}},  // the popup leaves the rest open
      {{"Description"}, {"Description", "LifeShop", "UIBase", "MainMenu"}},
  };
  for (const Case& c : cases) {
    ui->OpenCanvas("UIBase");
    for (const std::string& name : c.opened) ui->OpenCanvas(name);
    EXPECT_EQ(OpenPanels(), c.expected) << "after opening " << c.opened.back();
  }
}

TEST_F(SmallRegistryTest, AnUnregisteredNameIsReportedAndChangesNothing) {
  ui->OpenCanvas("SceneSelect");
  const std::set<std::string> before = OpenPanels();
  ui->allowSwipe = true;
  ui->OpenCanvas("NoSuchPanel");
  EXPECT_EQ(OpenPanels(), before);
  EXPECT_TRUE(ui->allowSwipe);
  EXPECT_TRUE(log.Contains("no panel named 'NoSuchPanel' is registered"));
}

TEST_F(InterfaceTest, TheStarMapUnreducesTheBarTurnsTheSwipeSidewaysAndSwitchesTheSceneButtonOff) {
  UIManager* ui = BuildInterface();
  ASSERT_NE(ui, nullptr);
  ui->OpenCanvas("Custom");
  EXPECT_TRUE(ui->UpBarAnimator->GetBool("Reduced"));
  EXPECT_FALSE(ui->soundButtonsGO->activeSelf());
  EXPECT_FALSE(ui->allowSwipe);

  ui->OpenCanvas("SceneSelect");
  EXPECT_FALSE(ui->UpBarAnimator->GetBool("Reduced"));
  EXPECT_TRUE(ui->soundButtonsGO->activeSelf());
  ASSERT_TRUE(ui->allowSwipe);
  ASSERT_EQ(ui->currentSwipeMenu.get(), ui->swipeMenus[3].get());
  EXPECT_FALSE(ui->currentSwipeMenu->slideVert);
  EXPECT_LT(ui->currentSwipeMenu->swipeValue, 0);  // the map is wider than its window
  EXPECT_FALSE(ui->sceneSelectButton->interactable());
  EXPECT_EQ(ui->sceneSelectText->text(), TextManager::GetText("LINE_SCENESELEC2"));
  EXPECT_FALSE(ui->triMenuGO->activeSelf());
  EXPECT_TRUE(IsOpen("UIBase"));
  EXPECT_FALSE(IsOpen("MainMenu"));

  // The help popup leaves the bar, the swipe, the scene button and the currency shown.
  ui->SwitchMainResources(1);
  ui->OpenCanvas("Canvas_Help");
  EXPECT_FALSE(ui->UpBarAnimator->GetBool("Reduced"));
  EXPECT_TRUE(ui->allowSwipe);
  EXPECT_FALSE(ui->sceneSelectButton->interactable());
  EXPECT_EQ(ui->currentCurrency, 1);
  EXPECT_TRUE(IsOpen("SceneSelect"));
  // Any other panel takes the bar back to currency A.
  ui->OpenCanvas("UIBase");
  EXPECT_EQ(ui->currentCurrency, 0);
  EXPECT_TRUE(ui->mainCurrency[0]->gameObject()->activeSelf());
  EXPECT_FALSE(ui->mainCurrency[1]->gameObject()->activeSelf());
  EXPECT_TRUE(ui->sceneSelectButton->interactable());
  EXPECT_EQ(ui->sceneSelectText->text(), TextManager::GetText("LINE_SCENESELEC"));
  EXPECT_TRUE(IsOpen("MainMenu"));
}

TEST_F(InterfaceTest, TheLoadingLeavesOnlyTheBaseViewWithTheMainMenuAndThePresentOpen) {
  BuildInterface();
  EXPECT_EQ(OpenPanels(), (std::set<std::string>{"UIBase", "MainMenu", "Present"}));
  // Every panel of the hub has its name in the registry.
  for (const char* name : {"UIBase", "MainMenu", "PanelName", "Canvas_Help", "Description", "SceneSelect", "LifeShop",
                           "Custom", "Custom_MainShip", "Custom_Corvette", "Canvas_Ranking", "SelectWeapon", "WeaponList",
                           "CorvPanel", "Transition", "TalentsMenu", "TechMenu", "BreachDrone", "LevelUp", "GameOver", "Present"})
    EXPECT_NE(CanvasScript::Find(name), nullptr) << name;
}

}  // namespace

namespace {

// The debug handler that adds currency A is reachable from no control of the hub.
TEST_F(InterfaceTest, NoShippedControlReachesTheCheat) {
  BuildInterface();
  int controls = 0;
  for (GameObject* root : AllLoadedRootObjects())
    for (Button* button : root->GetComponentsInChildren<Button>(true)) {
      ++controls;
      for (const BoundCall& call : button->onClick.boundCalls()) EXPECT_NE(call.operation, "CheatCode") << button->name();
    }
  EXPECT_GT(controls, 20);
  SavableManager::SetCurrencyA(5);
  Operations::Call(*UIManager::instance->gameObject(), "CheatCode");
  EXPECT_EQ(SavableManager::CurrencyA(), 5);
}

// The per-frame swipe follows touch 0 and flicks on release with five times its last move.
TEST_F(InterfaceTest, TheMapFollowsTouchZeroAndItsReleaseFlicks) {
  UIManager* ui = BuildInterface();
  ui->OpenCanvas("SceneSelect");
  SwipeMenuScript* map = ui->currentSwipeMenu.get();
  ASSERT_NE(map, nullptr);
  InputInjector::Press(0, {700, 1200});
  Step();
  InputInjector::Move(0, {600, 1200});
  Step();
  EXPECT_FLOAT_EQ(map->endGoal.x, -100);
  InputInjector::Release(0, {560, 1200});
  Step();
  Step();
  EXPECT_FLOAT_EQ(map->endGoal.x, -100 - 40 * 5);
  // Another finger does not move it.
  InputInjector::Press(0, {700, 1200});
  InputInjector::Press(1, {700, 1300});
  Step();
  InputInjector::Move(1, {400, 1300});
  Step();
  EXPECT_FLOAT_EQ(map->endGoal.x, -300);
}

}  // namespace
