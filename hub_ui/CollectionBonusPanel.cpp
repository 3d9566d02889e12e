/*
 * Turns the number of owned skins into the panel's count, bonus lines and gauge, skipping widgets
 * that are not set.
 */
#include "hub_ui/CollectionBonusPanel.h"

#include "core/TextFormat.h"
#include "core/TextManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

std::string CollectionBonusPanel::BonusLine(int percent, const std::string& labelCode) {
  return TextFormat::Format("{1} +{0}%", {std::to_string(percent), TextManager::GetText(labelCode)});
}

void CollectionBonusPanel::AdaptCollectionPanel(int collectCount) {
  const int n = collectCount;
  if (collecCountText)
    collecCountText->SetText(TextFormat::Format("{0}/{1}", {std::to_string(n), std::to_string(kCollectionSize)}));
  // Seven skins give attack 3, defence 1 and drones 7.
  if (atkBonusText) atkBonusText->SetText(BonusLine(n / 2, "LINE_ATTACK"));
  if (defBonusText) defBonusText->SetText(BonusLine(n / 4, "LINE_DEFENSE"));
  if (droBonusText) droBonusText->SetText(BonusLine(n, "LINE_DRONES_POW"));
  // The cast forces a float division; whole numbers would give 0 for every count from 0 to 19.
  if (fillBonusGauge) fillBonusGauge->SetFillAmount(static_cast<float>(n) / kCollectionSize);
}
