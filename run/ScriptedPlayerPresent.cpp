// The scripted player and the hub's hourly present: in the base view, once the present is
// due ("BONUS!"), it taps the present, lets its video play, taps the claim button and then
// opens the five chests on the panel like any other (TapGameOverPanel). When no video comes
// it tries again when the button can be pressed again, a few times, then leaves it. In a
// window a video waits for its Close once it has played; the player taps it (any video).
// The welcome gift's button beside it is tapped once it shows.
#include "core/CanvasScript.h"
#include "core/SavableManager.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ads/AdvertOverlay.h"
#include "platform/ads/RewardedVideoService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "run/ScriptedPlayer.h"

namespace {
constexpr int kPresentTries = 3;
constexpr int kWelcomeGiftTries = 3;

bool PresentPanelShown() {
  return CanvasScript::IsShown("Present");
}

bool Pressable(const Button* button) {
  return button && button->gameObject()->activeInHierarchy() && button->IsInteractable();
}
}  // namespace

bool ScriptedPlayer::ClaimPresent(UIManager& ui) {
  // A video on the screen that has played to its end: its Close.
  if (GameObject* overlay = AdvertOverlay::Root()) {
    GameObject* close = overlay->FindByPath("Video/Close");
    if (close && close->activeInHierarchy()) TapAt(*close);
    return true;
  }
  const Button* present = ui.presentButton.get();
  const Text* countdown = ui.presentTextCountDown.get();
  const bool due = countdown && countdown->text() == "BONUS!";
  if (!due) presentTaps_ = 0;  // the next hour brings new tries
  if (!PresentPanelShown() || !present) return false;
  // The present's video plays over everything: let it run to its end.
  if (presentTaps_ > 0 && RewardedVideoService::IsShowing()) return true;
  const Button* claim = ui.claimButton.get();
  if (Pressable(claim)) {
    if (TapAt(*claim->gameObject())) {
      ++presentsClaimed;
      Log::Info("scripted player: claims the present");
    }
    return true;
  }
  if (!due || presentTaps_ >= kPresentTries) return false;
  if (Pressable(present)) {
    if (TapAt(*present->gameObject())) {
      ++presentTaps_;
      Log::Info("scripted player: taps the present");
    }
    return true;
  }
  // Tapped, and the button waits for its video or for the clock's next check.
  return presentTaps_ > 0;
}

bool ScriptedPlayer::TakeWelcomeGift(UIManager& ui) {
  const Button* gift = ui.welcomeGiftButton.get();
  // The hub tutorial's hints come first; the gift waits for the base view they leave.
  if (SavableManager::TutorialState() == 1 || !PresentPanelShown() || !Pressable(gift) ||
      welcomeGiftTries_ >= kWelcomeGiftTries)
    return false;
  ++welcomeGiftTries_;
  if (!TapAt(*gift->gameObject())) return false;
  ++welcomeGiftsTaken;
  Log::Info("scripted player: takes the welcome gift");
  return true;
}
