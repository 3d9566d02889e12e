// The tutorial run as a new player sees it, drawn off-screen: each swipe lesson shows only its
// own hint, moved toward the enemy it teaches to aim at; no other hint stays drawn on a
// lesson's panel (over its text).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Transform.h"
#include "platform/ui/Image.h"
#include "run/TutorialUIManager.h"
#include "tests/run/PlayFixture.h"
#include "tests/support/ScreenPicture.h"

namespace {

class TutorialHintsPictureTest : public PlayTest {
protected:
  // Every hint's picture but the lesson's own.
  static void ShowOtherHints(int lesson, bool shown) {
    TutorialUIManager* tutorial = TutorialUIManager::instance.get();
    std::vector<Ref<GameObject>> hints = tutorial->swipeToReplace;
    hints.push_back(tutorial->tapToReplace);
    for (size_t i = 0; i < hints.size(); ++i)
      if (hints[i] && static_cast<int>(i) != lesson)
        if (Image* image = hints[i]->GetComponent<Image>()) image->SetEnabled(shown);
  }
};

TEST_F(TutorialHintsPictureTest, ALessonShowsOnlyTheHintItMovesToItsEnemy) {
  ScreenPicture picture;
  ASSERT_TRUE(picture.open());
  PrepareSave({});
  ASSERT_TRUE(Start("TUTORIAL"));
  TutorialUIManager* tutorial = TutorialUIManager::instance.get();
  ASSERT_NE(tutorial, nullptr);
  // The aim lesson (panel 0, hint 0, the single enemy), the swipe lesson (panel 1, hint 1,
  // the pattern's middle enemy), then the elite bonus lesson (panel 2), which moves no hint.
  for (int lesson : {0, 1, 2}) {
    SCOPED_TRACE("lesson " + std::to_string(lesson));
    Play(120, [&] { stopPlaying = tutorial->PanelShown(lesson); });
    ASSERT_TRUE(tutorial->PanelShown(lesson));
    GameObject* panel = tutorial->tutoPanels[lesson].get();
    ASSERT_TRUE(picture.Take());
    const std::vector<Uint32> shown = picture.PixelsOf(*panel);
    ShowOtherHints(lesson, false);
    ASSERT_TRUE(picture.Take());
    ShowOtherHints(lesson, true);
    EXPECT_EQ(ScreenPicture::Differing(picture.PixelsOf(*panel), shown), 0) << "another lesson's hint is drawn on the panel";

    if (lesson == 2) {
      ShowOtherHints(-1, false);
      ASSERT_TRUE(picture.Take());
      ShowOtherHints(-1, true);
      EXPECT_EQ(ScreenPicture::Differing(picture.PixelsOf(*panel), shown), 0) << "a hint is drawn on the bonus lesson";
      continue;
    }
    // The lesson's own hint was moved off the panel's middle, toward its enemy.
    const GameObject* hint = tutorial->swipeToReplace[lesson].get();
    ASSERT_TRUE(hint && tutorial->enemyTutoTransform);
    EXPECT_TRUE(hint->activeInHierarchy());
    EXPECT_GT(hint->transform().localPosition().magnitude(), 100) << "the hint stayed in the panel's middle";
  }
}

}  // namespace
