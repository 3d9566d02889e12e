// The run display's end-of-run controls and in-run boosts as built: found by name at the display's
// start, hidden until their moment, on screen in both orientations without covering the HUD, and
// every text and picture of the run's interface known to the text and shape tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/RunControlsContent.h"
#include "content/RunHudContent.h"
#include "content/TextTableFile.h"
#include "core/TextAdapterScript.h"
#include "core/TextManager.h"
#include "platform/GameObject.h"
#include "platform/frontend/ShapeTable.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "run/ArcadeUIManager.h"
#include "support/HeadlessFixture.h"

namespace {

// A widget's box on the screen.
struct Box {
  float left, bottom, right, top;
  bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
  bool Inside(float width, float height) const {
    return left >= 0 && bottom >= 0 && right <= width && top <= height;
  }
};

Box BoxOf(const GameObject& object) {
  Vector3 c[4];
  object.GetComponent<RectTransform>()->GetWorldCorners(c);
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

class RunControlsTest : public HeadlessTest {
protected:
  void Build(int width, int height) {
    Screen::SetResolution(width, height);
    display = GameObject::Create("ArcadeUIManager")->AddComponent<ArcadeUIManager>();
    RunHudContent::Add(*display);
    RunControlsContent::Add(*display);
    Step();
  }
  ArcadeUIManager* display = nullptr;
};

TEST_F(RunControlsTest, StartFindsTheControlsByNameAndHidesThemUntilTheirMoment) {
  Build(1920, 1080);
  struct Found {
    const Ref<GameObject>& field;
    const char* name;
  };
  for (const Found& f : {Found{display->iemButton, "IEMButton"}, Found{display->specialBoostButton, "SpecialBoostButton_Object"},
                         Found{display->continueScreenGO, "ContinueScreen_Object"},
                         Found{display->pauseScreenGO, "PauseMenu_Object"}, Found{display->cloverSymbolGO, "CloverSprite"},
                         Found{display->lifeSymbolGO, "LifeSprite"}}) {
    ASSERT_TRUE(f.field) << f.name;
    EXPECT_EQ(f.field->name(), f.name);
    EXPECT_FALSE(f.field->activeSelf()) << f.name;
  }
  // The fills are their buttons' own, empty at the start, and fill as the display says.
  ASSERT_TRUE(display->iemGaugeToFill && display->specialBoostGaugeToFill);
  EXPECT_EQ(display->iemGaugeToFill->gameObject()->name(), "GaugeEmpty_IEM");
  EXPECT_EQ(display->iemGaugeToFill->gameObject()->parent(), display->iemButton.get());
  EXPECT_EQ(display->specialBoostGaugeToFill->gameObject()->name(), "GaugeEmpty_SpecialBoost");
  EXPECT_EQ(display->specialBoostGaugeToFill->gameObject()->parent(), display->specialBoostButton.get());
  EXPECT_EQ(display->iemGaugeToFill->fillAmount(), 0);
  display->DisplayIemButton(true);
  display->FillIemButton(0.3f);
  EXPECT_TRUE(Canvas::IsVisible(*display->iemGaugeToFill->gameObject()));
  EXPECT_FLOAT_EQ(display->iemGaugeToFill->fillAmount(), 0.3f);

  // The pause button and the symbols are part of the playing display and leave with it.
  display->DisplayLifeSymbol(true);
  display->ChangeScreen(0);
  EXPECT_FALSE(Canvas::IsVisible(*display->pauseButtonGO));
  EXPECT_FALSE(Canvas::IsVisible(*display->lifeSymbolGO));
  display->ChangeScreen(1);

  // The in-run boosts: their holder is found; the first n + 1 buttons show.
  ASSERT_TRUE(display->boostButton);
  EXPECT_EQ(display->boostButton->name(), "BoostButton_Object");
  ASSERT_EQ(display->boostButtons.size(), 5u);
  auto shownBoosts = [&] {
    return std::count_if(display->boostButtons.begin(), display->boostButtons.end(),
                         [](const Ref<GameObject>& b) { return b->activeInHierarchy(); });
  };
  EXPECT_EQ(shownBoosts(), 0);
  display->DisplayBoostButton(true, 1);
  EXPECT_EQ(shownBoosts(), 2);
  EXPECT_TRUE(display->boostButtons[1]->activeInHierarchy());
  display->DisplayBoostButton(true, 9);
  EXPECT_EQ(shownBoosts(), 5);
  display->DisplayBoostButton(false, 1);
  EXPECT_FALSE(display->boostButton->activeSelf());
  EXPECT_EQ(shownBoosts(), 0);
}

TEST_F(RunControlsTest, TheControlsFitTheScreenInBothOrientationsAndThePauseButtonCoversNoCounter) {
  for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{1080, 1920}}) {
    Engine::Reset();
    Build(width, height);
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    display->DisplayContinueButtons(true);
    display->DisplayPauseScreen(true);
    display->DisplayIemButton(true);
    display->DisplayBoostButtonSpecial(true);
    display->DisplayCloverSymbol(true);
    display->DisplayLifeSymbol(true);
    display->DisplayBoostButton(true, 9);
    display->DisplayWarningGameOver();
    std::vector<GameObject*> controls = {display->pauseButton->gameObject(), display->continueYesButton->gameObject(),
                                         display->continueNoButton->gameObject(), display->resumeButton->gameObject(),
                                         display->abandonButton->gameObject(), display->iemButton.get(),
                                         display->specialBoostButton.get(), display->cloverSymbolGO.get(),
                                         display->lifeSymbolGO.get(), display->warningGameOverGO.get()};
    for (const Ref<GameObject>& boost : display->boostButtons) controls.push_back(boost.get());
    for (GameObject* control : controls)
      EXPECT_TRUE(BoxOf(*control).Inside(static_cast<float>(width), static_cast<float>(height))) << control->name();

    // Nothing of the playing display lies under the pause button, but the firing view's bands.
    GameObject* pauseButton = display->pauseButton->gameObject();
    const Box pause = BoxOf(*pauseButton);
    for (Image* image : display->subCanvas[1]->gameObject()->GetComponentsInChildren<Image>(true)) {
      if (image->gameObject() == pauseButton || image->gameObject()->parent() == pauseButton) continue;
      const Box box = BoxOf(*image->gameObject());
      const bool wholeWidth = box.right - box.left >= static_cast<float>(width);
      if (!wholeWidth) {
        EXPECT_FALSE(box.Overlaps(pause)) << image->gameObject()->name();
      }
    }
  }
}

// Every line of the run's interface has its text, and every picture its shape, so none shows
// as a code or a grey box.
TEST_F(RunControlsTest, EveryLineAndPictureOfTheRunSceneIsInTheTables) {
  TextManager texts;
  ASSERT_TRUE(TextTableFile::Load(TextTableFile::DefaultPath(), texts));
  const std::set<std::string> codes(texts.codeArray.begin(), texts.codeArray.end());
  const ShapeTable shapes = ShapeTable::Load(ShapeTable::DefaultPath());
  Load("ArcadeScene");
  int lines = 0;
  for (GameObject* root : AllLoadedRootObjects()) {
    for (TextAdapterScript* line : root->GetComponentsInChildren<TextAdapterScript>(true)) {
      EXPECT_TRUE(codes.count(line->lineCode)) << line->lineCode << " on " << line->gameObject()->name();
      ++lines;
    }
    for (Image* image : root->GetComponentsInChildren<Image>(true))
      if (!image->sprite().empty()) {
        EXPECT_TRUE(shapes.Find(image->sprite()).fromTable) << image->sprite() << " on " << image->gameObject()->name();
      }
  }
  EXPECT_GE(lines, 15);
}

}  // namespace
