// The hub's shared widgets: swipe lists, selection states, the sound switches and the money
// sound's counter.
#include <gtest/gtest.h>

#include "core/AudioManager.h"
#include "hub_ui/ButtonStateScript.h"
#include "hub_ui/SwipeMenuScript.h"
#include "platform/Templates.h"
#include "platform/audio/AudioBackend.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/hub_ui/InterfaceFixture.h"

namespace {

// Drives the hub's swipe lists, selectable buttons and sound controls directly and checks the
// state they leave behind. The swipe tests build a bare list by hand and feed it finger movements,
// with no touch input involved. The selection test builds the interface first, because the
// expected colours are read from the UIManager, and then follows slots held statically by
// ButtonStateScript. The sound tests add an audio manager and judge what was heard from
// AudioBackend's record of plays, so clearing that record marks where counting starts.
class SwipeTest : public InterfaceTest {
protected:
  // The sign of range gives the direction of travel: the goal lies between 0 and range, which
  // these tests make positive for vertical lists and negative for horizontal ones. Without
  // markers, swipeBar stays empty.
  SwipeMenuScript* MakeList(bool vertical, float range, bool markers, bool secondMarker = true) {
    GameObject* canvas = GameObject::Create("ListCanvas");
    canvas->AddComponent<Canvas>();
    GameObject* mask = GameObject::Create("Mask", canvas);
    mask->AddComponent<RectTransform>();
    GameObject* content = GameObject::Create("Content", mask);
    auto* swipe = mask->AddComponent<SwipeMenuScript>();
    swipe->SwipeIconScaler = content->AddComponent<RectTransform>();
    swipe->SwipeMask = mask->GetComponent<RectTransform>();
    swipe->slideVert = vertical;
    swipe->swipeValue = range;
    GameObject* bar = GameObject::Create("Bar", canvas);
    bar->AddComponent<RectTransform>();
    swipe->sliderSwipe = bar->AddComponent<Slider>();
    if (markers) {
      swipe->swipeBar.push_back(GameObject::Create("Marker0", canvas));
      if (secondMarker) swipe->swipeBar.push_back(GameObject::Create("Marker1", canvas));
    }
    return swipe;
  }
};

TEST_F(SwipeTest, TheGoalStaysInTheRangeAndTheMarkersAndSliderFollowIt) {
  // Marker0 shows once the goal has left 0, and Marker1 while it is short of the range, so both
  // show in between. The slider is goal over range: 100 + 50 = 150 of 300 gives 0.5, while 0 - 900
  // is held at -400 and gives 1.
  struct Case {
    bool vertical;
    float range, start, delta;
    float goal;
    bool marker0, marker1;
    float slider;
  } cases[] = {
      {true, 300, 0, 500, 300, true, false, 1},
      {true, 300, 0, -50, 0, false, true, 0},
      {true, 300, 100, 50, 150, true, true, 0.5f},
      {false, -400, 0, 0, 0, false, true, 0},
      {false, -400, 0, -900, -400, true, false, 1},
      {false, -400, -200, 0, -200, true, true, 0.5f},
  };
  for (const Case& c : cases) {
    SwipeMenuScript* swipe = MakeList(c.vertical, c.range, true);
    // The starting goal is put on the list's own axis, since SwipeCalc adds the delta to whatever
    // goal is already there.
    swipe->endGoal = c.vertical ? Vector2(0, c.start) : Vector2(c.start, 0);
    swipe->SwipeCalc(c.vertical ? Vector2(0, c.delta) : Vector2(c.delta, 0), 1);
    EXPECT_FLOAT_EQ(c.vertical ? swipe->endGoal.y : swipe->endGoal.x, c.goal) << c.range << " " << c.delta;
    EXPECT_EQ(swipe->swipeBar[0]->activeSelf(), c.marker0) << c.range << " " << c.delta;
    EXPECT_EQ(swipe->swipeBar[1]->activeSelf(), c.marker1) << c.range << " " << c.delta;
    EXPECT_FLOAT_EQ(swipe->sliderSwipe->value(), c.slider);
  }
}

TEST_F(SwipeTest, AListThatFitsItsMaskSitsAtItsStartAndOneMarkerIsEnough) {
  // With a range of 0 the 40 is clamped away, and goal over range would be 0 / 0. The single
  // marker also checks that no second entry of swipeBar is needed.
  SwipeMenuScript* swipe = MakeList(true, 0, true, /*secondMarker=*/false);
  swipe->SwipeCalcY(40, 1);
  EXPECT_EQ(swipe->endGoal.y, 0);
  EXPECT_EQ(swipe->sliderSwipe->value(), 0);  // not a NaN
  EXPECT_FALSE(swipe->swipeBar[0]->activeSelf());
}

TEST_F(SwipeTest, TheContentGlidesTowardTheGoal) {
  SwipeMenuScript* swipe = MakeList(false, -1000, false);
  Step();
  swipe->SwipeCalcX(-600, 1);  // a frame time of 1/60 s moves it a third of the way
  EXPECT_NEAR(swipe->SwipeIconScaler->anchoredPosition().x, -600 * 20.0f / 60, 0.5f);
  // A zero delta keeps the goal at -600 while the content goes on closing a third of the gap at
  // each call. The gap falls under the 0.5 tolerance after about 18 calls, so 60 leave ample room.
  for (int i = 0; i < 60; ++i) {
    Step();
    swipe->SwipeCalcX(0, 1);
  }
  EXPECT_NEAR(swipe->SwipeIconScaler->anchoredPosition().x, -600, 0.5f);
}

// The button gets one image, one label and an animator, the parts whose look the selection
// changes. The clear flag decides whether an idle button turns see-through or takes the base
// colour.
ButtonStateScript* MakeStateButton(ButtonType type, bool clear = false) {
  GameObject* o = GameObject::Create("StateButton");
  auto* b = o->AddComponent<ButtonStateScript>();
  b->buttonType = type;
  b->clearOnNonSelected = clear;
  b->imageToColor.push_back(o->AddComponent<Image>());
  b->textToColo.push_back(GameObject::Create("Label", o)->AddComponent<Text>());
  b->selfAnimator = o->AddComponent<Animator>();
  b->selfAnimator->SetRuntimeAnimatorController("MenuButton");
  return b;
}

TEST_F(InterfaceTest, OneButtonOfEachKindLooksSelected) {
  UIManager* ui = BuildInterface();
  ButtonStateScript* a = MakeStateButton(ButtonType::Talent, /*clear=*/true);
  ButtonStateScript* b = MakeStateButton(ButtonType::Talent);
  ButtonStateScript* weapon = MakeStateButton(ButtonType::Weapon);
  ButtonStateScript::SetSelected(a);
  // Selecting the weapon between the two talents shows that the slots are separate: b must
  // displace a and leave the weapon selected.
  ButtonStateScript::SetSelected(weapon);
  ButtonStateScript::SetSelected(b);
  EXPECT_EQ(ButtonStateScript::selectedTalent.get(), b);
  EXPECT_EQ(ButtonStateScript::selectedWeapon.get(), weapon);
  EXPECT_TRUE(b->selfAnimator->GetBool("Selected"));
  EXPECT_FALSE(a->selfAnimator->GetBool("Selected"));
  EXPECT_EQ(b->imageToColor[0]->color(), ui->selectedColor);
  // A idle with clearOnNonSelected: see-through images, white texts.
  EXPECT_EQ(a->imageToColor[0]->color(), Color(1, 1, 1, 0));
  EXPECT_EQ(a->textToColo[0]->color(), Color::white());
  EXPECT_EQ(weapon->imageToColor[0]->color(), ui->selectedColor);

  // The reset empties four slots; the weapon's stays.
  ButtonStateScript::ResetSelected(-1);
  EXPECT_FALSE(ButtonStateScript::selectedTalent);
  // Button b was made without the clear flag, so it goes back to the base colour and not to the
  // see-through white that a took.
  EXPECT_EQ(b->imageToColor[0]->color(), ui->baseColor);
  EXPECT_EQ(ButtonStateScript::selectedWeapon.get(), weapon);
  // A selected button that is gone reads empty.
  Destroy(weapon->gameObject());
  Step();
  EXPECT_FALSE(ButtonStateScript::selectedWeapon);
}

class HubSoundTest : public InterfaceTest {
protected:
  UIManager* ReadyHub() {
    UIManager* ui = BuildInterface();
    Instantiate(Templates::Get("AudioManager"));
    AudioManager::instance->CreateAllAudioSources(nullptr);
    // Cleared last, so that nothing played during the setup is counted by a test.
    AudioBackend::ClearRecord();
    return ui;
  }
  // Counts the plays of exactly this clip since the record was last cleared.
  static int Played(const std::string& clip) {
    int n = 0;
    for (const AudioPlayRecord& p : AudioBackend::plays()) n += p.clip == clip;
    return n;
  }
};

TEST_F(HubSoundTest, EachMoneySoundPlaysAtItsEleventhCallThenEveryTenth) {
  UIManager* ui = ReadyHub();
  std::vector<int> heard;
  // Comparing the count before and after each call gives the number of the call that played.
  // Running to 31 covers the first play and two full intervals of ten.
  for (int call = 1; call <= 31; ++call) {
    const int before = Played("MoneyDrop02");
    ui->CallMoneySound(2);
    ui->CallMoneySound(4);  // not a kind: nothing
    Step();
    if (Played("MoneyDrop02") > before) heard.push_back(call);
  }
  EXPECT_EQ(heard, (std::vector<int>{11, 21, 31}));
  EXPECT_EQ(Played("MoneyDrop01"), 0);
}

TEST_F(HubSoundTest, TheMusicSwitchIsSavedAndTheMusicComesBack) {
  UIManager* ui = ReadyHub();
  ui->OnClickMusic();
  EXPECT_FALSE(SavableManager::MusicState());
  EXPECT_EQ(ui->soundButtonsImage[0]->sprite(), ui->soundButtonsSpriteTab[1]);
  // Emptied between the two clicks, so a MenuBGM play found afterwards must come from switching
  // the music back on.
  AudioBackend::ClearRecord();
  ui->OnClickMusic();
  Step();
  EXPECT_TRUE(SavableManager::MusicState());
  EXPECT_EQ(ui->soundButtonsImage[0]->sprite(), ui->soundButtonsSpriteTab[0]);
  EXPECT_GT(Played("MenuBGM"), 0);

  ui->OnCickStopSound();
  EXPECT_FALSE(SavableManager::SoundState());
  // The sprite table is shared by both switches: entries 0 and 1 are the music's on and off looks,
  // and entry 3 is the sound's off look.
  EXPECT_EQ(ui->soundButtonsImage[1]->sprite(), ui->soundButtonsSpriteTab[3]);
}

}  // namespace
