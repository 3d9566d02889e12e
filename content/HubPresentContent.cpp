// "Present": the hourly present's button in the base view, on the left above the main menu:
// the present's picture with its countdown or "BONUS!", its notification dot, and the claim
// button a watched video shows beside it; above it, the welcome gift's button, shown until the
// save has had the gift.
#include "content/HubPanels.h"
#include "content/UiLayout.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace HubPanels {

void BuildPresent(UIManager& ui, GameObject* panel) {
  ui.presentIconSprites = {"HubPresentNoAds", "HubPresent"};
  Button* present = AddControllerButton(ui, "PresentButton", panel, {0, 0}, {110, 510}, {150, 150}, "HubPresent",
                                        "OnClickBonusChestAd");
  present->onClick.AddBound(ui.gameObject(), "CallAudioButton01");
  present->SetInteractable(false);  // until the clock's first check
  ui.presentButton = present;
  ui.presentButtonImage = present->GetComponent<Image>();
  UiLayout::AddPicture(UiLayout::Place("Ribbon", present->gameObject(), {0.5f, 0.5f}, {0, 18}, {26, 120}), "HubButton");
  ui.presentTextCountDown =
      AddLabel("CountDown", present->gameObject(), {0.5f, 0}, {0, 28}, {150, 50}, 32);
  GameObject* dot = UiLayout::Place("Notification", present->gameObject(), {1, 1}, {-10, -10}, {40, 40});
  UiLayout::AddPicture(dot, "HubBadge");
  dot->SetActive(false);
  ui.smallNotifGO = {dot};

  Button* claim = AddControllerButton(ui, "ClaimButton", panel, {0, 0}, {320, 510}, {220, 110}, "HubButton",
                                      "SucceedPresent", "LINE_CLAIM");
  claim->onClick.AddBound(ui.gameObject(), "CallAudioButton02");
  claim->gameObject()->SetActive(false);
  ui.claimButton = claim;

  Button* gift = AddControllerButton(ui, "WelcomeGiftButton", panel, {0, 0}, {110, 690}, {150, 150}, "HubPresent",
                                     "OnClickWelcomeGift");
  gift->onClick.AddBound(ui.gameObject(), "CallAudioButton02");
  UiLayout::AddLine(UiLayout::Place("GiftCaption", gift->gameObject(), {0.5f, 0}, {0, 28}, {150, 50}),
                    "LINE_WELCOME_GIFT", 30);
  ui.welcomeGiftButton = gift;
}

}  // namespace HubPanels
