/*
 * Keeps a list of the started armory panels and redraws them from their catalogue entries. Awake
 * registers a panel and, when it has alternative shapes, fills gaugeSpritesGO so that gauge i
 * belongs to linkedBP entry i. AdaptTalentGauge relies on that pairing when it sets the lock, the
 * gauges and the title, and UpdateAllDescStore applies it to the whole list. Entries leave the
 * list only when all of it is cleared.
 */
#include "hub/DescriptionStorer.h"

#include "core/GaugeSprite.h"
#include "core/TextManager.h"
#include "hub/ButtonParameter.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

std::vector<Ref<DescriptionStorer>> DescriptionStorer::allDescStore;

namespace {
// A fresh engine starts with no panels.
const bool kPanelsReset = [] {
  Engine::AddResetHook([] { DescriptionStorer::allDescStore.clear(); });
  return true;
}();

void Show(GaugeSprite* gauge, bool shown) {
  if (gauge) gauge->gameObject()->SetActive(shown);
}
}  // namespace

void DescriptionStorer::Awake() {
  // Done before the early return below, so a panel without alternative shapes is redrawn too.
  allDescStore.push_back(Ref<DescriptionStorer>(this));
  if (gaugeTwo.empty()) return;  // the panel's own gauges stay
  if (linkedBP.size() == 1) {
    const ButtonParameter* entry = linkedBP[0].get();
    // A missing entry counts as maximum level 0 and so gets shape [2]. If no shape fits, the list
    // holds one null gauge, which the redraw skips.
    gaugeSpritesGO = {Ref<GaugeSprite>(GaugeToShow(gaugeTwo, entry ? entry->TalentMaxLevel() : 0, false))};
  } else if (linkedBP.size() == 2 && descriptionType != DescriptionType::Other) {
    // The first entry keeps the panel's own first gauge; the second gets a shape of its own.
    const Ref<GaugeSprite> first = gaugeSpritesGO.empty() ? Ref<GaugeSprite>() : gaugeSpritesGO[0];
    // The first gauge had to be copied out before this, as assign overwrites both places. Slot 1
    // stays null when the second entry is missing.
    gaugeSpritesGO.assign(2, Ref<GaugeSprite>());
    gaugeSpritesGO[0] = first;
    const ButtonParameter* second = linkedBP[1].get();
    if (!second) {
      Log::Info("Erreur sur le LinkedBP 1");
      return;
    }
    gaugeSpritesGO[1] = GaugeToShow(gaugeTwo, second->TalentMaxLevel(), false);
  }
}

GaugeSprite* DescriptionStorer::GaugeToShow(const std::vector<Ref<GaugeSprite>>& gaugeTab, int maxLevel, bool closeAll) {
  // Hiding the whole list first leaves at most one shape visible, whichever was shown before.
  for (const Ref<GaugeSprite>& gauge : gaugeTab) Show(gauge.get(), false);
  if (closeAll) return nullptr;
  const size_t index = maxLevel == 3 ? 0 : maxLevel == 5 ? 1 : 2;
  // With only two shapes, a maximum of 10 asks for index 2 and ends here, with both shapes already
  // hidden.
  if (index >= gaugeTab.size()) {
    Log::Warn("DescriptionStorer '", talentGlobalName, "': no gauge shape ", index, " for a maximum level of ", maxLevel);
    return nullptr;
  }
  GaugeSprite* gauge = gaugeTab[index].get();
  Show(gauge, true);
  return gauge;
}

void DescriptionStorer::SetLocked(bool locked) {
  if (locked) {
    // Without a lock image to take their place, the gauges stay visible on a locked panel.
    if (!storedImages.empty() && !gaugeSpritesGO.empty()) {
      for (const Ref<GaugeSprite>& gauge : gaugeSpritesGO) Show(gauge.get(), false);
      if (Image* lock = storedImages[0].get()) lock->gameObject()->SetActive(true);
    }
    if (cantInteractWhenLock)
      if (Button* button = gameObject()->GetComponent<Button>()) button->SetInteractable(false);
    return;
  }
  for (const Ref<GaugeSprite>& gauge : gaugeSpritesGO) Show(gauge.get(), true);
  if (!storedImages.empty())
    if (Image* lock = storedImages[0].get()) lock->gameObject()->SetActive(false);
  if (Button* button = gameObject()->GetComponent<Button>()) button->SetInteractable(true);
}

void DescriptionStorer::AdaptTalentGauge(DescriptionStorer& panel) {
  if (panel.linkedBP.empty()) return;
  const ButtonParameter* first = panel.linkedBP[0].get();
  // Only the first entry decides the lock, and only if it has needUnlock. It is worked out again
  // at each redraw, so a panel opens at the first redraw after that entry leaves level 0.
  if (first && first->needUnlock) panel.SetLocked(first->TalentLevel() == 0);
  if (!panel.gaugeSpritesGO.empty()) {
    for (size_t i = 0; i < panel.linkedBP.size(); ++i) {
      // More entries than gauges ends the gauge loop only; the title below is still set.
      if (i >= panel.gaugeSpritesGO.size()) {
        Log::Info("ça a break à ", i);
        break;
      }
      GaugeSprite* gauge = panel.gaugeSpritesGO[i].get();
      if (!gauge) continue;
      const ButtonParameter* entry = panel.linkedBP[i].get();
      // An entry that is gone, or one without levels, shows an empty gauge.
      if (!entry || entry->TalentMaxLevel() <= 0) {
        gauge->UpdateGauge(0.0f, 1);
        continue;
      }
      const int maxLevel = entry->TalentMaxLevel();
      // The casts keep the fraction from integer division: level 5 of 20 gives 0.25. The second
      // argument does use integer division, so a maximum of 25 gives 2 and one of 10 gives 1.
      gauge->UpdateGauge(static_cast<float>(entry->TalentLevel()) / static_cast<float>(maxLevel),
                         maxLevel >= 11 ? maxLevel / 10 : 1);
    }
  }
  if (Text* title = panel.TalentTitleGO.get()) {
    const std::string text = TextManager::GetText(panel.talentGlobalName);
    title->SetText(text);
    if (text.empty()) Log::Info(panel.talentGlobalName);
  }
}

void DescriptionStorer::UpdateAllDescStore() {
  // A copy: a redraw may start another panel.
  const std::vector<Ref<DescriptionStorer>> panels = allDescStore;
  // Awake appends to allDescStore, which could reallocate it and invalidate this loop's iterators
  // if it walked the original.
  for (const Ref<DescriptionStorer>& panel : panels)
    if (panel) AdaptTalentGauge(*panel);
}

// Only Awake adds panels, so one that is still alive after this is no longer reached by
// UpdateAllDescStore.
void DescriptionStorer::DescClear() { allDescStore.clear(); }
