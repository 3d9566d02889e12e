/*
 * Draws the drone fleet as a centred row of slot images. AdaptCorvPanel gathers the capacity and
 * the two drone counts, and DrawSlots hides every image before showing the row again, so nothing
 * remains from a larger fleet.
 */
#include "hub_ui/CorvPanelScript.h"

#include <algorithm>

#include "combat/SpaceShipManager.h"
#include "core/SavableManager.h"
#include "core/TreeConverter.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"

void CorvPanelScript::AdaptCorvPanel() {
  const TreeConverter* talents = TreeConverter::instance.get();
  // Without the talents the capacity is 0, which leaves the whole gauge hidden.
  const int capacity = talents ? talents->dronesQuantity : 0;
  // The drones that fly: the ship manager's fleet, else what the save holds.
  int repair = SavableManager::NumberCorvetteRepair();
  int attack = SavableManager::NumberCorvetteAttack();
  if (const SpaceShipManager* ships = SpaceShipManager::instance.get()) {
    repair = static_cast<int>(ships->droneShieldList.size());
    attack = static_cast<int>(ships->droneAttackList.size());
  }
  DrawSlots(capacity, repair, attack);
}

void CorvPanelScript::DrawSlots(int capacity, int repairDrones, int attackDrones) {
  for (const Ref<Image>& image : bigCorvGaugeImages)
    if (image) image->gameObject()->SetActive(false);
  const int q = std::max(capacity, 0);
  if (q == 0) return;
  const int images = static_cast<int>(bigCorvGaugeImages.size());
  // Five drones start at 6 - 2 = 4 and fill slots 4 to 8; four also start at 4, so an even row
  // leans left. With 12 images, a fleet of 12 starts at 0 and just fits.
  const int s = kCentreSlot - q / 2;
  if (s < 0 || s + q > images) {
    Log::Warn("CorvPanel: a fleet of ", q, " drones does not fit the ", images, " slots of the gauge; the slots ",
              "outside it are left out");
  }
  // Both kinds share the fleet's places; the attack drones take theirs first, as the fleet
  // is built.
  const int a = std::clamp(attackDrones, 0, q);
  // With 6 places, 4 attack and 3 repair drones give a = 4 and r = 2, so the two ends never
  // overlap.
  const int r = std::clamp(repairDrones, 0, q - a);
  for (int k = 0; k < q; ++k) {
    const int index = s + k;
    if (index < 0 || index >= images) continue;
    Image* image = bigCorvGaugeImages[static_cast<size_t>(index)].get();
    if (!image) continue;
    image->gameObject()->SetActive(true);
    // For q = 5, r = 1 and a = 2, k = 0 is repair, 1 and 2 are free, 3 and 4 are attack.
    if (k < r)
      image->SetSprite(defDrone);
    else if (k >= q - a)
      image->SetSprite(atkDrone);
    else
      image->SetSprite(noneDrone);
  }
}
