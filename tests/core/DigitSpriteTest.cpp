// Digit displays: one image per decimal place, units first.
#include <gtest/gtest.h>

#include "core/DigitSprite.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "run/ArcadeUIManager.h"
#include "support/HeadlessFixture.h"

namespace {

// Highlight and disabled colours have to differ, because Shown() tells the two kinds of digit
// apart by colour alone.
const Color kOn(1, 1, 0);
const Color kOff(1, 1, 1, 0.4f);

// The index is the digit itself, and each name ends in that digit, which is the character Shown()
// reads back.
std::vector<std::string> Sprites(const std::string& prefix) {
  std::vector<std::string> sprites;
  for (int d = 0; d < 10; ++d) sprites.push_back(prefix + std::to_string(d));
  return sprites;
}

class DigitSpriteTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    GameObject::Create("UI")->AddComponent<UIManager>()->digitSprites = Sprites("hub");
  }
  DigitSprite* MakeDisplay(int places) {
    GameObject* object = GameObject::Create("Counter");
    auto* display = object->AddComponent<DigitSprite>();
    display->highlightColor = kOn;
    display->disableColor = kOff;
    // Images are added units first: entry 0 is the units, entry 1 the tens.
    for (int i = 0; i < places; ++i)
      display->childDigit.push_back(GameObject::Create("d" + std::to_string(i), object)->AddComponent<Image>());
    return display;
  }
  // "7+" for a highlighted 7, "0-" for a disabled 0, units first.
  static std::string Shown(const DigitSprite& display) {
    std::string shown;
    for (const Ref<Image>& image : display.childDigit) {
      // Needs a sprite on each image, since an empty name has no last character. An unexpected
      // colour appears as "?" and fails the comparison.
      shown += image->sprite().substr(image->sprite().size() - 1);
      shown += image->color() == kOn ? "+" : image->color() == kOff ? "-" : "?";
    }
    return shown;
  }
};

TEST_F(DigitSpriteTest, PlacesOfTheNumberAreHighlightedAndTheRestShowADisabledZero) {
  // 0 still highlights its units digit, and the inner zeros of 1000 count as digits, so only
  // places above the number are disabled.
  const std::tuple<int, int, std::string> cases[] = {
      {47, 4, "7+4+0-0-"},
      {0, 3, "0+0-0-"},
      {12345, 3, "5+4+3+"},  // digits beyond the images are not shown
      {1000, 4, "0+0+0+1+"},
      {-5, 3, "0+0-0-"},     // a negative number shows 0
  };
  for (const auto& [value, places, expected] : cases) {
    DigitSprite* display = MakeDisplay(places);
    display->ChangeDigit(value);
    EXPECT_EQ(Shown(*display), expected) << value;
  }
}

TEST_F(DigitSpriteTest, TheRunDisplaysSpritesArePreferredOverTheHubs) {
  DigitSprite* display = MakeDisplay(2);
  display->ChangeDigit(3);
  EXPECT_EQ(display->childDigit[0]->sprite(), "hub3");

  GameObject::Create("RunUI")->AddComponent<ArcadeUIManager>()->digitSprites = Sprites("run");
  // The sprite set is chosen at each ChangeDigit, so a display made earlier picks up the run's
  // sprites on its next change.
  display->ChangeDigit(3);
  EXPECT_EQ(display->childDigit[0]->sprite(), "run3");
  EXPECT_EQ(display->childDigit[1]->sprite(), "run0");
}

TEST_F(DigitSpriteTest, WithoutDigitSpritesOnlyTheColoursChange) {
  // Removes the hub's sprites that SetUp provided, and no run display exists, so neither source is
  // left.
  Destroy(UIManager::instance->gameObject());
  Step();
  DigitSprite* display = MakeDisplay(2);
  display->ChangeDigit(8);
  EXPECT_EQ(display->childDigit[0]->sprite(), "");
  EXPECT_EQ(display->childDigit[0]->color(), kOn);
  EXPECT_TRUE(log.Contains("no digit sprites"));
}

}  // namespace
