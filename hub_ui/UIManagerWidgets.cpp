// The controller's share of the hub's widgets: the per-frame swipe of the list shown, the
// music and sound switches, the click sounds and the throttled money sound.
#include "core/AudioManager.h"
#include "core/SavableManager.h"
#include "hub_ui/SwipeMenuScript.h"
#include "hub_ui/UIManager.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"

// Passes the first finger's movement to the list shown. With no touch, or with one at rest, a zero
// delta still goes to SwipeCalc each frame while swiping is allowed.
void UIManager::Update() {
  if (!allowSwipe) return;
  Vector2 delta(0, 0);
  if (Input::touchCount() > 0) {
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Moved) delta = touch.deltaPosition;
    // Lifting the finger counts five times its last movement, so a flick carries the list further:
    // 12 units become 60.
    if (touch.phase == TouchPhase::Ended) delta = touch.deltaPosition * 5.0f;
  }
  if (SwipeMenuScript* menu = currentSwipeMenu.get()) menu->SwipeCalc(delta, 1);
}

void UIManager::SetSwipeGoal(bool isTop) {
  SwipeMenuScript* menu = currentSwipeMenu.get();
  if (!menu) {
    Log::Info("Returned");
    return;
  }
  // The top of the list is the origin; the other end is the menu's own swipeValue on the vertical
  // axis.
  menu->endGoal = isTop ? Vector2(0, 0) : Vector2(0, menu->swipeValue);
}

namespace {
// Image 0 is the music switch and image 1 the sound switch. Sprites 0 and 1 are music on and off,
// 2 and 3 sound on and off. A short table leaves the picture as it was.
void ShowSwitch(const UIManager& ui, size_t image, size_t sprite) {
  if (image < ui.soundButtonsImage.size() && ui.soundButtonsImage[image] && sprite < ui.soundButtonsSpriteTab.size())
    ui.soundButtonsImage[image]->SetSprite(ui.soundButtonsSpriteTab[sprite]);
}
}  // namespace

void UIManager::OnClickMusic() {
  AudioManager* audio = AudioManager::instance.get();
  // The saved state, not the picture, decides which way the press goes.
  if (SavableManager::MusicState()) {
    if (SavableManager::SavableState()) SavableManager::SetMusicState(false);
    if (audio) audio->StopMusic();
    ShowSwitch(*this, 0, 1);
  } else {
    SavableManager::SetMusicState(true);
    ShowSwitch(*this, 0, 0);
    if (audio) audio->RelaunchMusic();
  }
}

void UIManager::OnCickStopSound() {
  AudioManager* audio = AudioManager::instance.get();
  if (SavableManager::SoundState()) {
    if (SavableManager::SavableState()) SavableManager::SetSoundState(false);
    if (audio) audio->StopAllSounds();
    ShowSwitch(*this, 1, 3);
  } else {
    SavableManager::SetSoundState(true);
    ShowSwitch(*this, 1, 2);
    if (audio) audio->RelaunchAllSounds();
  }
}

// Each click sound has its own method without parameters, so that each can be registered below as
// an operation of its own.
void UIManager::CallAudioButton01() { AudioManager::Play("NutMenu01"); }
void UIManager::CallAudioButton02() { AudioManager::Play("NutMenu02"); }
void UIManager::CallAudioButton03() { AudioManager::Play("NutMenuMapSelect"); }
void UIManager::CallAudioButton04() { AudioManager::Play("NutMenuShipSelect"); }
void UIManager::CallAudioButton05() { AudioManager::Play("NutMenuBuy"); }
void UIManager::CallAudioButton06() { AudioManager::Play("SuccessBuy"); }
void UIManager::CallAudioButton07() { AudioManager::Play("ChestOnClick"); }

void UIManager::CallMoneySound(int soundInt) {
  // Each of the three sounds has its own counter, so calls for one don't bring another closer to
  // playing. Other numbers are ignored.
  int* counter = soundInt == 1 ? &playMoneySound01 : soundInt == 2 ? &playMoneySound02 : soundInt == 3 ? &playMoneySound03 : nullptr;
  if (!counter) return;
  if (*counter == 10) {
    AudioManager::Play(soundInt == 1 ? "MoneyDrop01" : soundInt == 2 ? "MoneyDrop02" : "MoneyDrop03");
    *counter = 0;
  }
  // The count also rises after a play, which leaves it at 1: nine silent calls bring it to 10 and
  // the tenth plays again.
  ++*counter;
}

GAME_OPERATION(UIManager, SetSwipeGoal);
GAME_OPERATION(UIManager, OnClickMusic);
GAME_OPERATION(UIManager, OnCickStopSound);
GAME_OPERATION(UIManager, CallAudioButton01);
GAME_OPERATION(UIManager, CallAudioButton02);
GAME_OPERATION(UIManager, CallAudioButton03);
GAME_OPERATION(UIManager, CallAudioButton04);
GAME_OPERATION(UIManager, CallAudioButton05);
GAME_OPERATION(UIManager, CallAudioButton06);
GAME_OPERATION(UIManager, CallAudioButton07);
