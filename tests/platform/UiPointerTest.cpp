/*
 * Checks which widget lies under a point, a finger or the pointer, and when a tap counts as a
 * click. The fixture's pause button raises a shared counter from its listener, so the tests read
 * the effect of a gesture from that count. Gestures are injected and then carried out by Step,
 * which is why a Step separates a press from its release. Some tests add a label or a second
 * canvas over the first to see what catches a touch and what lies on top.
 */
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/input/InputInjector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/HeadlessFixture.h"

namespace {
// A run's display: an overlay canvas at scale factor 2 with a pause button of 100 x 60 canvas
// units (200 x 120 pixels) in the top-right corner.
class UiPointerTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    GameObject* go = GameObject::Create("Canvas");
    canvas = go->AddComponent<Canvas>();
    canvas->SetScaleFactor(2);
    pause = MakeButton("PauseButton", go);
    RectTransform* rect = pause->GetComponent<RectTransform>();
    // Anchors and pivot at (1, 1) pin the button's top-right corner to the screen's. At scale 2 it
    // covers x 880 to 1080 and y 1800 to 1920 in pixels.
    rect->SetAnchors({1, 1}, {1, 1});
    rect->SetPivot({1, 1});
    rect->SetSizeDelta({100, 60});
    pause->onClick.AddListener([this] { ++clicks; });
  }
  Button* MakeButton(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    go->AddComponent<Image>();
    return go->AddComponent<Button>();
  }
  Canvas* canvas = nullptr;
  Button* pause = nullptr;
  int clicks = 0;
};
}  // namespace

TEST_F(UiPointerTest, PointIsOverAControlOnlyInsideItsScaledRectangle) {
  struct Case {
    Vector2 point;
    bool over;
  };
  // The edges belong to the button: (880, 1800) and (1080, 1920) are its corners and count, while
  // x 879 and y 1799 are one pixel out.
  const Case cases[] = {{{1000, 1900}, true}, {{880, 1800}, true},  {{879, 1850}, false},
                        {{1000, 1799}, false}, {{540, 960}, false}, {{1080, 1920}, true}};
  for (const Case& c : cases)
    EXPECT_EQ(EventSystem::IsPointerOverGameObject(c.point), c.over) << c.point.x << "," << c.point.y;
}

TEST_F(UiPointerTest, HiddenInactiveOrNonTargetWidgetsAreNotUnderThePointer) {
  const Vector2 inside{1000, 1900};
  auto* image = pause->GetComponent<Image>();
  // One switch is turned off at a time and restored before the next, so each refusal has a single
  // cause.
  image->SetRaycastTarget(false);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(inside));
  image->SetRaycastTarget(true);
  canvas->SetEnabled(false);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(inside));
  canvas->SetEnabled(true);
  pause->gameObject()->SetActive(false);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(inside));
  pause->gameObject()->SetActive(true);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(inside));

  // A label over the screen does not catch touches unless asked to.
  GameObject* label = GameObject::Create("Score", canvas->gameObject());
  // At scale 2 this is 1080 x 1920 pixels, the whole screen, so the centre point tested below is
  // over the label but not over the pause button.
  label->AddComponent<RectTransform>()->SetSizeDelta({540, 960});
  auto* text = label->AddComponent<Text>();
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(Vector2{540, 960}));
  text->SetRaycastTarget(true);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(Vector2{540, 960}));
}

TEST_F(UiPointerTest, FingerAndPointerAreTestedWhereTheyAre) {
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));  // no such finger
  InputInjector::Press(0, {1000, 1900});
  InputInjector::Press(1, {100, 100});
  Step();
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(1));
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());  // the pointer follows finger 0
}

TEST_F(UiPointerTest, TapOnAControlPressesItOnRelease) {
  InputInjector::Press(0, {1000, 1900});
  Step();
  EXPECT_EQ(clicks, 0);
  InputInjector::Release(0);
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), pause->gameObject());

  // Down on the control, up elsewhere: no press. Cancelled: no press.
  InputInjector::Press(0, {1000, 1900});
  Step();
  // The release carries its own position, far outside the button, so the count stays at 1.
  InputInjector::Release(0, {500, 500});
  Step();
  InputInjector::Press(0, {1000, 1900});
  Step();
  // The finger is still down and no release is injected: pausing ends the press without a click.
  Engine::SetPaused(true);
  Step(2);
  EXPECT_EQ(clicks, 1);

  EventSystem::SetPointerClicks(false);
  InputInjector::Press(0, {1000, 1900});
  Step();
  InputInjector::Release(0);
  Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, TheWidgetDrawnOnTopTakesTheTap) {
  // A help panel drawn over everything, later in the hierarchy and on a higher canvas.
  GameObject* overlay = GameObject::Create("HelpCanvas");
  overlay->AddComponent<Canvas>()->SetSortingOrder(5);
  GameObject* back = GameObject::Create("Background", overlay);
  back->AddComponent<RectTransform>()->SetSizeDelta({1080, 1920});
  back->AddComponent<Image>();
  Button* close = MakeButton("Close", back);
  // Its centre is at (1000, 1860), and the point tapped below, 40 pixels higher, falls within the
  // button's default size.
  close->GetComponent<RectTransform>()->SetAnchoredPosition({460, 900});  // over the pause button
  int closed = 0;
  close->onClick.AddListener([&] { ++closed; });

  const auto hits = EventSystem::RaycastAll({1000, 1900});
  // A wrong count must stop the test here, since the indexing below could run past the list. The
  // order expected is child, then parent, then the lower canvas.
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0], close->gameObject());
  EXPECT_EQ(hits[1], back);
  EXPECT_EQ(hits[2], pause->gameObject());

  InputInjector::Press(3, {1000, 1900});
  Step();
  InputInjector::Release(3);
  Step();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(clicks, 0);

  // Tapping the background presses nothing.
  InputInjector::Press(3, {100, 100});
  Step();
  InputInjector::Release(3);
  Step();
  EXPECT_EQ(closed, 1);
}
