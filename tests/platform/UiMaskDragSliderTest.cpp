// A mask's touches, the drag that cancels a press, and the slider's fill and handle.
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/input/InputInjector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "support/HeadlessFixture.h"

namespace {

// A window of 400 x 400 at the screen's centre (540, 960) holding a strip of two buttons, one
// inside the window and one beyond its right edge.
class UiMaskTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    window = GameObject::Create("Window", canvas);
    // The centred window spans x 340 to 740. Of its 150-wide buttons, the one at 0 spans 465 to
    // 615 and the one at 400 spans 865 to 1015, wholly past the mask's right edge.
    window->AddComponent<RectTransform>()->SetSizeDelta({400, 400});
    window->AddComponent<RectMask>();
    inside = MakeButton("Inside", 0);
    outside = MakeButton("Outside", 400);
    inside->onClick.AddListener([this] { ++insideClicks; });
    outside->onClick.AddListener([this] { ++outsideClicks; });
  }
  Button* MakeButton(const char* name, float x) {
    GameObject* go = GameObject::Create(name, window);
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetSizeDelta({150, 150});
    rect->SetAnchoredPosition({x, 0});
    go->AddComponent<Image>();
    return go->AddComponent<Button>();
  }
  // Presses with finger 0, moves it and releases it, with a Step between so that the press, the
  // travel and the release are seen one after another.
  void Tap(const Vector2& at, const Vector2& upAt) {
    InputInjector::Press(0, at);
    Step();
    InputInjector::Move(0, upAt);
    Step();
    InputInjector::Release(0);
    Step(2);
  }
  GameObject* window = nullptr;
  Button* inside = nullptr;
  Button* outside = nullptr;
  int insideClicks = 0, outsideClicks = 0;
};

TEST_F(UiMaskTest, OnlyWhatTheMaskShowsCatchesTouches) {
  EXPECT_FALSE(EventSystem::RaycastAll({940, 960}).size() > 0);
  EXPECT_EQ(EventSystem::RaycastAll({540, 960}).front(), inside->gameObject());
  Tap({940, 960}, {940, 960});
  EXPECT_EQ(outsideClicks, 0);
  // Scrolled into the window, the same button is pressed.
  window->GetComponent<RectMask>()->SetEnabled(false);
  // With the mask disabled the button's own rectangle decides. Button and point are where they
  // were, so the mask alone accounts for the count going from 0 to 1.
  Tap({940, 960}, {940, 960});
  EXPECT_EQ(outsideClicks, 1);
}

TEST_F(UiMaskTest, AFingerThatDragsPastTheThresholdPressesNothing) {
  struct Case {
    float travel;
    // Travels 4 below and 4 above the threshold bracket the limit. The travel of 60 takes the
    // finger from x 500 to 560, still within the button's 465 to 615, so the lost click comes from
    // the drag and not from leaving the button.
    int clicks;
  } cases[] = {{0, 1}, {EventSystem::kDefaultDragThreshold - 4, 1}, {EventSystem::kDefaultDragThreshold + 4, 0}, {60, 0}};
  for (const Case& c : cases) {
    insideClicks = 0;
    Tap({500, 960}, {500 + c.travel, 960});  // it comes up on the same button
    EXPECT_EQ(insideClicks, c.clicks) << "travel " << c.travel;
  }
  // A drag that comes back to where it began is still a drag.
  insideClicks = 0;
  InputInjector::Press(0, {500, 960});
  Step();
  // The Step after this move matters: without it the finger could be back at 500 before its 60
  // pixels of travel were seen.
  InputInjector::Move(0, {560, 960});
  Step();
  InputInjector::Move(0, {500, 960});
  Step();
  InputInjector::Release(0);
  Step(2);
  EXPECT_EQ(insideClicks, 0);
}

TEST(SliderVisuals, TheFillReachesTheValueAndTheHandleSitsOnIt) {
  Engine::Reset();
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* bar = GameObject::Create("Bar", canvas);
  bar->AddComponent<RectTransform>()->SetSizeDelta({400, 20});
  auto* slider = bar->AddComponent<Slider>();
  GameObject* fill = GameObject::Create("Fill", bar);
  GameObject* handle = GameObject::Create("Handle", bar);
  slider->fillRect = fill->AddComponent<RectTransform>();
  slider->handleRect = handle->AddComponent<RectTransform>();
  handle->GetComponent<RectTransform>()->SetSizeDelta({30, 0});
  slider->SetMinValue(-400);
  slider->SetMaxValue(0);
  // The filled share is (value + 400) / 400 of the 400-wide bar. For -100 that is 0.75, a width of
  // 300, and the handle sits at 300 - 200 = 100 because its position is measured from the bar's
  // centre.
  for (const auto& [value, width, handleX] : {std::tuple{-400.0f, 0.0f, -200.0f}, {-100.0f, 300.0f, 100.0f},
                                               {0.0f, 400.0f, 200.0f}}) {
    // Setting the value silently must still move the fill and the handle, and no Step runs before
    // they are read.
    slider->SetValueWithoutNotify(value);
    EXPECT_FLOAT_EQ(slider->fillRect->rect().width, width) << value;
    EXPECT_NEAR(handle->transform().localPosition().x, handleX, 1e-3) << value;
  }
  Engine::Reset();
}

}  // namespace
