// "LifeShop": the three offers of bonus lives for currency A, and the counter that plays when
// lives are bought.
#include <string>

#include "content/HubPanels.h"
#include "content/UiLayout.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace HubPanels {

// Build() calls this through the panel table, once the panel has its canvas and script. The clicks
// are bound by operation name to the controller's object, and the controller keeps the pointers to
// the offers and the counter.
void BuildLifeShop(UIManager& ui, GameObject* panel) {
  GameObject* board = UiLayout::Place("LifeShopBoard", panel, {0.5f, 0.5f}, {0, 0}, {900, 1000});
  UiLayout::AddImage(board, "HubPanel");
  UiLayout::AddLine(UiLayout::Place("Title", board, {0.5f, 1}, {0, -80}, {800, 90}), "LINE_LIFESHOP", 50);
  for (int i = 0; i < 3; ++i) {
    // The offers sit at -260, -460 and -660 from the board's top; at 170 high, the step of 200
    // leaves 30 between them. The empty operation makes AddControllerButton bind nothing, as the
    // purchase needs an argument.
    Button* offer = AddControllerButton(ui, "LifeOffer" + std::to_string(i), board, {0.5f, 1}, {0, -260.0f - 200 * i},
                                        {760, 170}, "HubOffer", "");
    // The same index picks the amount, the price and the purchase, so the three must keep one
    // order.
    offer->onClick.AddBound(ui.gameObject(), "LifeBuyButton", i);
    offer->onClick.AddBound(ui.gameObject(), "CallAudioButton05");
    offer->gameObject()->AddComponent<Animator>()->SetRuntimeAnimatorController("LifeShopButton");
    UiLayout::AddPicture(UiLayout::Place("Heart", offer->gameObject(), {0, 0.5f}, {80, 0}, {70, 70}), "HudHeart");
    AddLabel("Lives", offer->gameObject(), {0, 0.5f}, {230, 0}, {200, 80}, 48, "+" + std::to_string(UIManager::kLifeOffers[i]));
    UiLayout::AddPicture(UiLayout::Place("PriceIcon", offer->gameObject(), {1, 0.5f}, {-250, 0}, {50, 50}), "HudResourceA");
    AddLabel("Price", offer->gameObject(), {1, 0.5f}, {-120, 0}, {200, 80}, 44, std::to_string(UIManager::kLifePrices[i]));
    // Appended in offer order, after the offers of any earlier call.
    ui.lifeShopButtons.push_back(offer);
  }
  GameObject* counter = UiLayout::Place("LifeCounterAnim", board, {0.5f, 0}, {0, 230}, {300, 90});
  UiLayout::AddPicture(UiLayout::Place("Heart", counter, {0, 0.5f}, {40, 0}, {60, 60}), "HudHeart");
  AddLabel("Plus", counter, {0.5f, 0.5f}, {30, 0}, {200, 80}, 44, "+");
  counter->AddComponent<Animator>()->SetRuntimeAnimatorController("LifeCounter");
  // Hidden from the start; the controller reaches it through the pointer kept below.
  counter->SetActive(false);
  ui.lifeShopCounterAnim = counter;
  AddBackButton(ui, board);
}

}  // namespace HubPanels
