// The top bar's displays, the badges, the help popups, the life shop and the timed boards.
#include <string>

#include "core/CanvasScript.h"
#include "core/DigitSprite.h"
#include "core/SavableManager.h"
#include "hub/CurrencySum.h"
#include "hub_ui/UIManager.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// --- top bar --------------------------------------------------------------------

void UIManager::UpdateRessources(int resA, int) {
  // An amount of zero leaves the stored currency alone, so UpdateRessources(0, 0) just redraws the
  // bar, as LifeBuyButton does. The second amount has no effect.
  if (resA != 0) SavableManager::SetCurrencyA(CurrencySum::Add(SavableManager::CurrencyA(), resA));
  if (!mainCurrency.empty() && mainCurrency[0]) mainCurrency[0]->ChangeDigit(SavableManager::CurrencyA());
  if (lifeCounterText) lifeCounterText->SetText(std::to_string(SavableManager::BonusLifeAmount()));
  const float currencyC = SavableManager::CurrencyC();
  // The text drops the fraction while the gauge keeps it and is full at 100: 45.7 shows "45" and
  // fills the gauge to 0.457.
  if (currencyCAmount) currencyCAmount->SetText(std::to_string(static_cast<int>(currencyC)));
  if (currencyGauge) currencyGauge->SetFillAmount(currencyC / 100.0f);
}

// Level 11 reads "MAX". Single digits get a leading zero, so 7 gives "07" and 10 stays "10".
std::string UIManager::LevelText(int level) {
  if (level == 11) return "MAX";
  return (level <= 9 && level >= 0 ? "0" : "") + std::to_string(level);
}

void UIManager::UpdatePlayerLevelGraphics(int level, float percentToShow) {
  if (playerLevel) playerLevel->SetText(LevelText(level));
  if (playerLevelPercentageGauge) playerLevelPercentageGauge->SetFillAmount(percentToShow);
}

std::string UIManager::GetTimerText(int timerToShow) {
  const int t = timerToShow < 0 ? 0 : timerToShow;
  const int hours = t / 3600;
  // The minute under way counts as a whole one: 125 seconds show "0:03", and a timer at zero or
  // below still shows "0:01".
  const int minutes = (t % 3600) / 60 + 1;
  return std::to_string(hours) + ":" + (minutes < 10 ? "0" : "") + std::to_string(minutes);
}

// --- badges -----------------------------------------------------------------------

void UIManager::DisplayNewIcon(bool display, int numberToHide) {
  std::vector<bool>* flags = SavableManager::NewsDisplay();
  // Showing starts from a clean slate: all badges go off first, then the groups whose flag is set
  // put theirs back on. Hiding touches just the badges of the groups handled below.
  if (display)
    for (const Ref<GameObject>& badge : newsIconGO)
      if (badge) badge->SetActive(false);
  if (!flags) return;
  auto flag = [&](int g) { return g < static_cast<int>(flags->size()) && (*flags)[g]; };
  auto show = [&](int badge) {
    if (badge < static_cast<int>(newsIconGO.size()) && newsIconGO[badge]) newsIconGO[badge]->SetActive(display);
  };
  // A group is handled when it is the one asked for, or when numberToHide is -1, and only while
  // its saved flag is set. Hiding also clears that flag, so the group stays off at the next
  // showing until the flag is set again.
  auto group = [&](int g, std::initializer_list<int> badges) {
    if ((numberToHide != g && numberToHide != -1) || !flag(g)) return;
    for (int b : badges) show(b);
    (*flags)[g] = display;
  };
  group(0, {1, 3});
  // Groups 1 to 4 share badges 0 and 4 and have one each of their own, from 5 to 8: group 3 drives
  // 0, 4 and 7.
  for (int g = 1; g <= 4; ++g) group(g, {0, 4, 4 + g});
  group(5, {2});
  group(9, {13, 14});
  group(10, {15});
}

// --- help ------------------------------------------------------------------------

void UIManager::CallHelp(int helpNB) {
  if (CanvasScript* weapons = CanvasScript::Find("SelectWeapon")) weapons->CloseCanvas();
  ResetCameraPosition(true);
  OpenCanvas("Canvas_Help");
  for (const Ref<GameObject>& entry : helpEntries)
    if (entry) entry->SetActive(false);
  // Help 1 has two versions: entry 1 while currentCurrency is 0, entry 2 for another currency.
  const int shown = helpNB == 1 && currentCurrency != 0 ? 2 : helpNB;
  // The canvas is already open and its entries hidden here, so a bad number leaves the help open
  // with no entry shown.
  if (shown < 0 || shown >= static_cast<int>(helpEntries.size()) || !helpEntries[shown]) {
    Log::Error("UI: there is no help entry ", shown, " (", helpEntries.size(), " entries)");
    return;
  }
  helpEntries[shown]->SetActive(true);
}

void UIManager::CloseHelp() {
  if (CanvasScript* help = CanvasScript::Find("Canvas_Help")) help->CloseCanvas();
}

// Entry 16 holds the five texts. The two arrays run in parallel, so a value must keep the same
// position as its text.
void UIManager::CallPanelResConversion(int oldA, int newA, int oldB, int newB, int newTotal) {
  CallHelp(16);
  const Ref<Text>* texts[] = {&oldResA, &newResA, &oldResB, &newResB, &newResAll};
  const int values[] = {oldA, newA, oldB, newB, newTotal};
  for (int i = 0; i < 5; ++i)
    if (*texts[i]) (*texts[i])->SetText(std::to_string(values[i]));
}

// --- life shop -------------------------------------------------------------------

bool UIManager::LifeOfferUsable(int offer) {
  // The offer indexes both kLifePrices and kLifeOffers, so it is checked before either is read.
  if (offer < 0 || offer > 2) return false;
  // Both limits are inclusive: a price equal to the currency held can be paid, and an offer that
  // lands exactly on kMaxLives is usable.
  return SavableManager::CurrencyA() >= kLifePrices[offer] &&
         SavableManager::BonusLifeAmount() + kLifeOffers[offer] <= kMaxLives;
}

void UIManager::OnClickLifeShop() {
  OpenCanvas("LifeShop");
  UpdateLifeShopPanel();
  // Hides the counter animation left on by an earlier purchase; LifeBuyButton turns it on again.
  if (lifeShopCounterAnim) lifeShopCounterAnim->SetActive(false);
}

void UIManager::UpdateLifeShopPanel() {
  for (int i = 0; i < 3 && i < static_cast<int>(lifeShopButtons.size()); ++i) {
    Button* button = lifeShopButtons[i].get();
    if (!button) continue;
    const bool usable = LifeOfferUsable(i);
    button->SetInteractable(usable);
    // The animator is told as well, so that its state follows the button's.
    if (Animator* animator = button->GetComponent<Animator>()) animator->SetBool("Interactable", usable);
  }
}

// Takes the price as well as checking it: true means the currency has already been spent. Too
// little currency changes nothing.
bool UIManager::CheckResLife(int resNumber) {
  if (SavableManager::CurrencyA() < resNumber) return false;
  SavableManager::SetCurrencyA(SavableManager::CurrencyA() - resNumber);
  return true;
}

void UIManager::LifeBuyButton(int buttonNumber) {
  if (buttonNumber < 0 || buttonNumber > 2) return;
  // An offer whose lives would pass the cap is not sold: the price would buy fewer lives.
  if (SavableManager::BonusLifeAmount() + kLifeOffers[buttonNumber] > kMaxLives) {
    Log::Info("UI: the life offer ", buttonNumber, " would pass ", kMaxLives, " lives; not sold");
  } else if (CheckResLife(kLifePrices[buttonNumber])) {
    // Reached only after the cap check and the payment, in that order, so a refused offer costs
    // nothing.
    SavableManager::SetBonusLifeAmount(SavableManager::BonusLifeAmount() + kLifeOffers[buttonNumber]);
    if (GameObject* counter = lifeShopCounterAnim.get()) {
      counter->SetActive(true);
      // Rebind puts the animator back to its start, so a second purchase in a row plays the
      // animation again.
      if (Animator* animator = counter->GetComponent<Animator>()) animator->Rebind();
    }
  }
  // Runs after a refusal too, so the bar and the buttons match the saved amounts either way.
  UpdateRessources(0, 0);
  UpdateLifeShopPanel();
}

// --- timed pieces ------------------------------------------------------------------

void UIManager::OpenWelcomeBack(int numberToShow) { StartTask("WelcomeBackRoutine", WelcomeBackRoutine(numberToShow)); }

Task UIManager::WelcomeBackRoutine(int numberToShow) {
  if (welcomeBackBoard) welcomeBackBoard->SetActive(true);
  if (welcomeBackNumber) welcomeBackNumber->SetText(std::to_string(numberToShow));
  // The routine is suspended here while the game runs on, which is why the board is tested again
  // before it is hidden.
  co_await WaitSeconds(3.1f);
  if (welcomeBackBoard) welcomeBackBoard->SetActive(false);
}

void UIManager::CallLockMainMenusButtons() { StartTask("LockMenusButtonRoutine", LockMenusButtonRoutine()); }

Task UIManager::LockMenusButtonRoutine() {
  for (const Ref<Button>& b : mainMenusButton)
    if (b) b->SetInteractable(false);
  co_await WaitSeconds(0.5f);
  // Each button in the list becomes pressable after the half second, whatever its state was before
  // the lock.
  for (const Ref<Button>& b : mainMenusButton)
    if (b) b->SetInteractable(true);
}

void UIManager::CheatCode() {
  SavableManager::SetCurrencyA(CurrencySum::Add(SavableManager::CurrencyA(), 9999999));
  UpdateUserInterface();
}

GAME_OPERATION(UIManager, CallHelp);
GAME_OPERATION(UIManager, CloseHelp);
GAME_OPERATION(UIManager, OnClickLifeShop);
GAME_OPERATION(UIManager, LifeBuyButton);
GAME_OPERATION(UIManager, CallLockMainMenusButtons);
// CheatCode is left unregistered: nothing in the shipped game can reach it by name.
