// The hub interface's hourly present: its button in the base view (the time left, then
// "BONUS!"), the video whose reward shows the claim button, and the claim, which opens the
// game-over panel with five chests whose loot is granted at once; and the welcome gift's
// button beside it.
#include <climits>
#include <cstdint>

#include "core/SavableManager.h"
#include "hub/AdMobCache.h"
#include "hub/IdleGameManager.h"
#include "hub_ui/GameOverPanelScript.h"
#include "hub_ui/LootRevealScript.h"
#include "hub_ui/UIManager.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
// Whether the present is due by the last clock reading: claimed more than an hour before it.
bool PresentDue() {
  return int64_t{SavableManager::TimerToChest()} < int64_t{SavableManager::TimerToServer()} - IdleGameManager::chestTimer;
}

bool Shown(const Ref<Button>& button) { return button && button->gameObject()->activeSelf(); }
}  // namespace

void UIManager::AdaptPresentNotification(bool state) {
  const size_t sprite = SavableManager::StopPub() ? 0 : 1;
  if (presentButtonImage && presentIconSprites.size() > sprite) presentButtonImage->SetSprite(presentIconSprites[sprite]);
  for (const Ref<GameObject>& dot : smallNotifGO)
    if (dot) dot->SetActive(state);
  if (presentButton) presentButton->SetInteractable(state);
  if (!presentTextCountDown) return;
  if (state) {
    presentTextCountDown->SetText("BONUS!");
    return;
  }
  // The present comes an hour after it was last claimed, on the service's clock.
  int64_t left = int64_t{SavableManager::TimerToChest()} - SavableManager::TimerToServer() + IdleGameManager::chestTimer;
  left = left < 0 ? 0 : left > INT_MAX ? INT_MAX : left;
  presentTextCountDown->SetText(GetTimerText(static_cast<int>(left)));
}

void UIManager::OnClickBonusChestAd() {
  if (Shown(claimButton)) return;
  if (presentButton) presentButton->SetInteractable(false);
  if (SavableManager::StopPub()) {
    ClaimButtonState(true);
    return;
  }
  // The video's reward shows the claim button (AdMobCache); with no video loaded the button
  // waits for the clock's next check to be pressed again.
  if (AdMobCache::ShowAds(CurrentAdsType::bonus) == CurrentAdsStatut::loading)
    Log::Info("UIManager: no video for the present yet; its button comes back at the clock's next check");
}

void UIManager::ClaimButtonState(bool state) {
  Log::Info(state ? "UIManager: the present's claim button shows" : "UIManager: the present's claim button hides");
  if (claimButton) claimButton->gameObject()->SetActive(state);
}

void UIManager::SucceedPresent() {
  // Only a claim button that is shown claims: a second press of the same claim finds it gone.
  if (!Shown(claimButton)) {
    Log::Info("UIManager: the present has no claim waiting; nothing is claimed");
    return;
  }
  ClaimButtonState(false);
  SpawnChest();
}

void UIManager::SpawnChest() {
  // The hour starts again at once from the last reading, so a claim made before the clock's
  // answer comes back cannot be made twice; the answer then moves it to the service's time.
  SavableManager::SetTimerToChest(SavableManager::TimerToServer());
  AdaptPresentNotification(false);
  if (IdleGameManager* hub = IdleGameManager::instance.get()) hub->RefreshChestTimer();
  else Log::Warn("UIManager: no hub controller, the present's hour starts from the last reading");
  LootRevealScript::EmptyLootRevealGO();

  Log::Info("UIManager: the present opens five chests");
  OpenCanvas("GameOver");
  gameOverOpen_ = true;
  gameOverSettled_ = false;
  presentShown_ = true;
  GameOverPanelScript* panel = gameOverPanel.get();
  if (panel)
    panel->DisplayGameOverScreen(GameOverPanelScript::GameOverScreenType::adsBonus, "", 0, 0, 0, 0, 0, 0, 0, 0, {}, false);
  currentChestLootList = GetChestList(kPresentChests);
  ChestObjectCreation(currentChestLootList, kPresentChests);
  // Granted at once, and only once: nothing stays waiting for a video.
  GainLootFromChestList(currentChestLootList);
  currentChestLootList.clear();
  if (panel) panel->AdvertPanelEnable(static_cast<int>(kPresentChests.size()), true);
}

void UIManager::PresentAdNotShown() {
  Log::Info("UIManager: the present's video was not watched; its button can be pressed again");
  if (presentButton && !Shown(claimButton)) presentButton->SetInteractable(PresentDue());
}

void UIManager::OnClickWelcomeGift() {
  IdleGameManager* hub = IdleGameManager::instance.get();
  if (!hub) {
    Log::Warn("UIManager: no hub controller, the welcome gift waits for the next tap");
    return;
  }
  hub->CallWelcomePackage();  // nothing when the save has had it already
  ShowWelcomeGiftButton();
}

void UIManager::ShowWelcomeGiftButton() {
  if (welcomeGiftButton) welcomeGiftButton->gameObject()->SetActive(!SavableManager::WelcomeGift());
}

GAME_OPERATION(UIManager, OnClickBonusChestAd);
GAME_OPERATION(UIManager, OnClickWelcomeGift);
GAME_OPERATION(UIManager, SucceedPresent);
