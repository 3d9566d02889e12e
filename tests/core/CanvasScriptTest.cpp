// Panels: the name registry, the staggered opening in real time, re-opening and closing.
#include <gtest/gtest.h>

#include "core/CanvasScript.h"
#include "core/EffectManager.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/HeadlessFixture.h"

namespace {

class CanvasScriptTest : public HeadlessTest {
protected:
  // A closed panel (canvas disabled) with the given children; a child named "plain..." has
  // no animator, the others play the panels' child controller. Configure runs before the
  // panel registers.
  template <class Configure>
  CanvasScript* MakePanel(const std::string& panelName, std::vector<std::string> children, Configure configure) {
    // The object's name differs from `canvasName`, so a lookup that used the object's name would
    // fail the tests.
    GameObject* object = GameObject::Create(panelName + "Object");
    // Inactive until `configure` has run, because the panel registers on activation and needs its
    // name and settings by then.
    object->SetActive(false);
    Canvas* canvas = object->AddComponent<Canvas>();
    canvas->SetEnabled(false);
    auto* panel = object->AddComponent<CanvasScript>();
    panel->canvasName = panelName;
    for (const std::string& childName : children) {
      GameObject* child = GameObject::Create(childName, object);
      // Finding "plain" at position 0 means that the name starts with it. "plainLabel" gets no
      // animator, while "a" does.
      if (childName.rfind("plain", 0) != 0) child->AddComponent<Animator>()->SetRuntimeAnimatorController("PanelChild");
    }
    configure(*panel);
    object->SetActive(true);
    return panel;
  }
  CanvasScript* MakePanel(const std::string& panelName, std::vector<std::string> children = {}) {
    return MakePanel(panelName, std::move(children), [](CanvasScript&) {});
  }

  // For children that have an animator only: a "plain" child would give a null pointer, which the
  // callers use unchecked.
  static Animator* ChildAnimator(CanvasScript* panel, const std::string& child) {
    return panel->gameObject()->FindChild(child)->GetComponent<Animator>();
  }
  // Reads the bool that the staggered opening sets, not the animator's current state. It can
  // therefore be true before a frame has moved the animator.
  static bool Opened(CanvasScript* panel, const std::string& child) { return ChildAnimator(panel, child)->GetBool("Open"); }
};

TEST_F(CanvasScriptTest, TheFirstPanelOfANameIsTheOneFoundAndTheTableKeepsRegistrationOrder) {
  CanvasScript* first = MakePanel("Shop");
  CanvasScript* map = MakePanel("Map");
  // A second "Shop" neither replaces the first nor adds an entry, which is why two panels are
  // counted below and not three.
  MakePanel("Shop");

  EXPECT_EQ(CanvasScript::Find("Shop"), first);
  EXPECT_EQ(CanvasScript::Find("Nowhere"), nullptr);
  std::vector<std::string> names;
  for (const auto& [name, panel] : CanvasScript::globalCanvasDictionnary) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"Shop", "Map"}));
  ASSERT_EQ(CanvasScript::RegisteredPanels().size(), 2u);
  EXPECT_EQ(CanvasScript::RegisteredPanels()[1], map);
}

TEST_F(CanvasScriptTest, ADestroyedPanelIsSkippedAndItsNameGoesToTheNextPanelOfThatName) {
  CanvasScript* gone = MakePanel("Shop");
  CanvasScript* map = MakePanel("Map");
  Destroy(gone->gameObject());
  Step();

  // The lookup gives null for a destroyed panel instead of a dead pointer, and the list leaves it
  // out.
  EXPECT_EQ(CanvasScript::Find("Shop"), nullptr);
  auto panels = CanvasScript::RegisteredPanels();
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0], map);

  // The name kept its place in the table after the panel was destroyed, so the new "Shop" comes
  // before "Map" although it registered later.
  CanvasScript* replacement = MakePanel("Shop");
  EXPECT_EQ(CanvasScript::Find("Shop"), replacement);
  panels = CanvasScript::RegisteredPanels();
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_EQ(panels[0], replacement);  // in the place the old one had
}

TEST_F(CanvasScriptTest, OpeningStaggersTheAnimatedChildrenInRealTimeWhilePaused) {
  CanvasScript* panel = MakePanel("Shop", {"a", "plainLabel", "b", "c"}, [](CanvasScript& p) { p.temporizeTime = 0.1f; });
  // Stops scaled time altogether, so the opening can only progress if it counts in real time.
  Time::SetTimeScaleAndStep(0, 0);

  panel->OpenCanvas();
  EXPECT_TRUE(panel->canvas->enabled());
  EXPECT_FALSE(Opened(panel, "a"));  // the first child waits one interval too

  // With an interval of 0.1 s the children are due at 0.1, 0.2 and 0.3 s. The checks come just
  // after each of these, at 0.11, 0.21 and 0.31 s.
  StepSeconds(0.11f);
  EXPECT_TRUE(Opened(panel, "a"));
  EXPECT_FALSE(Opened(panel, "b"));

  StepSeconds(0.1f);  // the child without an animator takes no turn
  EXPECT_TRUE(Opened(panel, "b"));
  EXPECT_FALSE(Opened(panel, "c"));

  StepSeconds(0.1f);
  EXPECT_TRUE(Opened(panel, "c"));
}

TEST_F(CanvasScriptTest, OpeningWithoutIntervalRestartsEveryAnimatorAndShowsTheMask) {
  GameObject* maskObject = GameObject::Create("Mask");
  Image* mask = maskObject->AddComponent<Image>();
  mask->SetEnabled(false);
  CanvasScript* panel = MakePanel("Shop", {"a", "b"}, [&](CanvasScript& p) { p.rectMaskToHide = mask; });
  Animator* a = ChildAnimator(panel, "a");
  // The two children start out differently: one animator is switched off and the other is already
  // open. Opening has to bring both to the same fresh start.
  a->SetEnabled(false);
  ChildAnimator(panel, "b")->SetBool("Open", true);

  panel->OpenCanvas();

  EXPECT_TRUE(mask->enabled());
  EXPECT_TRUE(a->enabled());
  EXPECT_FALSE(ChildAnimator(panel, "b")->GetBool("Open"));  // restarted, and "Open" is not set
  EXPECT_EQ(ChildAnimator(panel, "b")->GetCurrentStateName(), "Idle");
}

TEST_F(CanvasScriptTest, OpeningAnOpenPanelReplaysItOnlyWhenAskedTo) {
  CanvasScript* still = MakePanel("Still", {"a"});
  CanvasScript* replay = MakePanel("Replay", {"a"}, [](CanvasScript& p) { p.reAnimOnReOpen = true; });
  for (CanvasScript* panel : {still, replay}) {
    panel->OpenCanvas();
    // Set by hand, because an opening without interval leaves "Open" unset. The next Step() then
    // takes the animator out of "Idle", so that a later return to "Idle" proves a restart.
    ChildAnimator(panel, "a")->SetBool("Open", true);
  }
  Step();
  ASSERT_EQ(ChildAnimator(replay, "a")->GetCurrentStateName(), "Opening");

  still->OpenCanvas();
  replay->OpenCanvas();
  // A replay has two parts: "Close" is fired on the children at once, and the opening itself
  // follows a frame later. A panel that doesn't replay leaves its children alone.
  EXPECT_FALSE(ChildAnimator(still, "a")->IsTriggerSet("Close"));
  EXPECT_TRUE(ChildAnimator(replay, "a")->IsTriggerSet("Close"));

  Step();  // a frame later the opening runs again and restarts the children
  EXPECT_TRUE(ChildAnimator(still, "a")->GetBool("Open"));
  EXPECT_FALSE(ChildAnimator(replay, "a")->GetBool("Open"));
  EXPECT_FALSE(ChildAnimator(replay, "a")->IsTriggerSet("Close"));
  EXPECT_EQ(ChildAnimator(replay, "a")->GetCurrentStateName(), "Idle");

  replay->SetEnabled(false);  // a disabled panel component does not replay
  replay->OpenCanvas();
  EXPECT_FALSE(ChildAnimator(replay, "a")->IsTriggerSet("Close"));
}

TEST_F(CanvasScriptTest, ClosingFiresCloseOnTheIconsAndChildrenThenHidesAfterTheDelayInRealTime) {
  GameObject* icons = GameObject::Create("Icons");
  GameObject* icon = GameObject::Create("icon", icons);
  Animator* iconAnimator = icon->AddComponent<Animator>();
  iconAnimator->SetRuntimeAnimatorController("PanelChild");
  // An icon without an animator, which closing has to pass over.
  GameObject::Create("plainIcon", icons);
  GameObject* maskObject = GameObject::Create("Mask");
  Image* mask = maskObject->AddComponent<Image>();
  CanvasScript* panel = MakePanel("Shop", {"a", "b", "plainLabel"}, [&](CanvasScript& p) {
    p.iconScaler = icons;
    p.temporizeClose = 0.5f;
    p.rectMaskToHide = mask;
  });
  panel->OpenCanvas();
  ChildAnimator(panel, "b")->SetEnabled(false);  // only active, enabled animators are closed
  // Time is stopped only after opening, so the delay of the close must run on real time.
  Time::SetTimeScaleAndStep(0, 0);

  panel->CloseCanvas();
  EXPECT_TRUE(iconAnimator->IsTriggerSet("Close"));
  EXPECT_TRUE(ChildAnimator(panel, "a")->IsTriggerSet("Close"));
  EXPECT_FALSE(ChildAnimator(panel, "b")->IsTriggerSet("Close"));

  // The delay is 0.5 s, so at 0.4 s all is still visible and at 0.55 s it has ended. Canvas, mask
  // and the children's animators are switched off together at that point.
  StepSeconds(0.4f);
  EXPECT_TRUE(panel->canvas->enabled());
  EXPECT_TRUE(mask->enabled());
  StepSeconds(0.15f);
  EXPECT_FALSE(panel->canvas->enabled());
  EXPECT_FALSE(mask->enabled());
  EXPECT_FALSE(ChildAnimator(panel, "a")->enabled());

  // Cleared by hand so that a second firing would be noticed.
  iconAnimator->ResetTrigger("Close");
  panel->CloseCanvas();  // closing a closed panel does nothing
  EXPECT_FALSE(iconAnimator->IsTriggerSet("Close"));
}

TEST_F(CanvasScriptTest, WithoutCloseDelayThePanelHidesAtOnce) {
  CanvasScript* panel = MakePanel("Shop", {"a"});
  panel->OpenCanvas();
  panel->CloseCanvas();
  // No Step() in between: without a delay the panel is hidden before CloseCanvas returns.
  EXPECT_FALSE(panel->canvas->enabled());
  EXPECT_FALSE(ChildAnimator(panel, "a")->enabled());
}

// A reopen cancels the pending close: the panel stays open and its children open again.
TEST_F(CanvasScriptTest, APanelReopenedDuringItsPendingCloseStaysOpen) {
  CanvasScript* panel = MakePanel("Shop", {"a"}, [](CanvasScript& p) { p.temporizeClose = 0.5f; });
  panel->OpenCanvas();
  panel->CloseCanvas();
  // 0.2 s into a delay of 0.5 s, so the close is still pending when the panel is opened again.
  StepSeconds(0.2f);
  panel->OpenCanvas();
  EXPECT_TRUE(panel->canvas->enabled());

  // 0.8 s after the close in total, well past the moment at which it would have hidden the panel.
  StepSeconds(0.6f);
  EXPECT_TRUE(panel->canvas->enabled());
  EXPECT_TRUE(ChildAnimator(panel, "a")->enabled());

  // A later close still hides it.
  panel->CloseCanvas();
  // The delay counts anew from the second close, and 0.6 s is enough for its 0.5 s.
  StepSeconds(0.6f);
  EXPECT_FALSE(panel->canvas->enabled());
}

TEST_F(CanvasScriptTest, APanelWithoutCanvasReportsInsteadOfOpening) {
  // Built by hand because MakePanel adds a canvas to each panel it makes.
  GameObject* object = GameObject::Create("Bare");
  object->SetActive(false);
  auto* panel = object->AddComponent<CanvasScript>();
  panel->canvasName = "Bare";
  object->SetActive(true);
  panel->OpenCanvas();
  panel->CloseCanvas();
  EXPECT_TRUE(log.Contains("panel 'Bare'"));
}

TEST_F(CanvasScriptTest, ASingleChildIsClosedOnlyWhenItsAnimatorRunsButTheWholeGroupCloseAsksNothing) {
  CanvasScript* panel = MakePanel("Shop", {"a", "b", "plainLabel"});
  ChildAnimator(panel, "b")->SetEnabled(false);

  // The single close checks that the animator is enabled, so "b" gets no trigger. The group call
  // below has no such check and reaches "b" as well, passing over only the child that has no
  // animator.
  EffectManager::CloseAnimationSolo(&panel->gameObject()->FindChild("b")->transform());
  EXPECT_FALSE(ChildAnimator(panel, "b")->IsTriggerSet("Close"));
  EffectManager::CloseAnimationAllChild(panel->gameObject());
  EXPECT_TRUE(ChildAnimator(panel, "a")->IsTriggerSet("Close"));
  EXPECT_TRUE(ChildAnimator(panel, "b")->IsTriggerSet("Close"));

  // Opening the group sets the bool on the disabled animator too.
  EffectManager::OpenAnimationAllChild(panel->gameObject());
  EXPECT_TRUE(Opened(panel, "a"));
  EXPECT_TRUE(Opened(panel, "b"));
}

}  // namespace
