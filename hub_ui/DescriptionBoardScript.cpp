/*
 * Fills the hub's description board from a DescriptionStorer and the first catalogue entry linked
 * to it. AdaptDescription clears old sub-panels as asked, sets the title and header colour, then
 * hands over to AdaptSkin or AdaptTalent by the entry's kind. Those choose which sub-panels to
 * show from the entry's level and lock state, and AdaptSubDescBoard writes the text, price, gauges
 * and buy button of each one. Missing sub-panels and widgets are skipped, so a partly wired board
 * still draws the rest.
 */
#include "hub_ui/DescriptionBoardScript.h"

#include "combat/SpaceShipManager.h"
#include "combat/TurretsLocation.h"
#include "core/Calc_Helper.h"
#include "core/GaugeSprite.h"
#include "core/SavableManager.h"
#include "core/TextManager.h"
#include "hub/ButtonParameter.h"
#include "hub/DescriptionStorer.h"
#include "hub_ui/SubDescriptionBoardScript.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
// The price in red when the player cannot pay it.
const Color kShortColor = Color(1, 0.25f, 0.25f, 1);

// The stat gauges of the hull model last picked in the ship list: each multiplier of 0.4 to
// 0.8 as a fill of 0 to 1. Without the model, three half gauges.
DescriptionBoardScript::Gauges ShipStats() {
  const SpaceShipManager* ships = SpaceShipManager::instance.get();
  const UIManager* ui = UIManager::instance.get();
  // The picked model is read from the UIManager, not passed in, so it must be set before the board
  // is drawn; without a UIManager model 0 is used.
  const int model = ui ? ui->newDroneSkinBought : 0;
  if (!ships || model < 0 || static_cast<size_t>(model) >= ships->spaceShipInformationsList.size()) {
    Log::Warn("Description board: no hull model ", model, " for the ship's stats");
    return DescriptionBoardScript::kNeutral;
  }
  const GameObject* hull = ships->spaceShipInformationsList[static_cast<size_t>(model)].get();
  const TurretsLocation* stats = hull ? hull->GetComponentInChildren<TurretsLocation>(true) : nullptr;
  if (!stats) {
    Log::Warn("Description board: hull model ", model, " has no stats");
    return DescriptionBoardScript::kNeutral;
  }
  // The order matters, because AdaptSubDescBoard matches these values to the gauge sprites by
  // index.
  return {Calc_Helper::MinMaxAdjuster(stats->shipAtkMultiplier), Calc_Helper::MinMaxAdjuster(stats->shipDefMultiplier),
          Calc_Helper::MinMaxAdjuster(stats->shipSpecMultiplier)};
}
}  // namespace

// Gives null for an index outside the list as well as for an empty reference, so callers need one
// check only.
SubDescriptionBoardScript* DescriptionBoardScript::Sub(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= descPanels.size()) return nullptr;
  return descPanels[static_cast<size_t>(index)].get();
}

void DescriptionBoardScript::Show(int index) {
  if (SubDescriptionBoardScript* sub = Sub(index)) sub->ShowAnimated();
  else Log::Warn("Description board: no sub-panel ", index);
}

void DescriptionBoardScript::Hide(int index) {
  if (SubDescriptionBoardScript* sub = Sub(index)) sub->Hide();
}

void DescriptionBoardScript::HideAllPanels() {
  for (size_t i = 0; i < descPanels.size(); ++i) Hide(static_cast<int>(i));
}

// Relies on the panel order: those before kLevel stay as they are, and kLevel and everything after
// it is hidden.
void DescriptionBoardScript::HideOnlyBot() {
  for (size_t i = kLevel; i < descPanels.size(); ++i) Hide(static_cast<int>(i));
}

// The maximum picks which gauge is used and the level how full it is: level 2 of 5 sets gauge 1 to
// 0.4, and level 12 of 30 sets gauge 2 to 0.4. Any other maximum returns kEmpty unchanged.
DescriptionBoardScript::Gauges DescriptionBoardScript::LevelGauges(int level, int maxLevel) {
  Gauges gauges = kEmpty;
  // A maximum of 0 has no fraction to show.
  if (maxLevel <= 0) return gauges;
  const float fraction = static_cast<float>(level) / static_cast<float>(maxLevel);
  if (maxLevel == 3) gauges[0] = fraction;
  else if (maxLevel == 5) gauges[1] = fraction;
  else if (maxLevel == 10 || maxLevel == 30) gauges[2] = fraction;
  return gauges;
}

void DescriptionBoardScript::AdaptDescription(DescriptionStorer* d, int refreshType) {
  // Hiding comes before the null check, so a missing description still clears the panels. Refresh
  // types other than 0 and 2 hide nothing here.
  if (refreshType == 0) HideAllPanels();
  else if (refreshType == 2) HideOnlyBot();
  if (!d) {
    Log::Warn("Description board: no description to show");
    return;
  }
  if (Text* title = descriptionTitleGO.get()) title->SetText(TextManager::GetText(d->talentGlobalName));
  for (const Ref<Image>& image : objectsToColor)
    if (image) image->SetColor(d->talentHeaderColor);
  // Only the first linked entry decides what is shown; further ones are not looked at.
  const ButtonParameter* e = d->linkedBP.empty() ? nullptr : d->linkedBP[0].get();
  if (!e) {
    Log::Warn("Description board: the panel '", d->talentGlobalName, "' shows no catalogue entry; its title only");
    return;
  }
  // Entries of other kinds get no more than the title and the header colour.
  if (e->buttonType == ButtonType::Color) AdaptSkin(*d, *e);
  else if (e->buttonType == ButtonType::Talent) AdaptTalent(*d, *e);
}

// A name containing "SHSK" marks a ship skin, and any other skin is worded as a drone. The stats
// and description panels exclude each other, so showing one hides the other.
void DescriptionBoardScript::AdaptSkin(DescriptionStorer& d, const ButtonParameter& e) {
  const bool ship = e.TalentName().find("SHSK") != std::string::npos;
  if (ship) {
    Show(kShipStats);
    Hide(kDescription);
    AdaptSubDescBoard(Sub(kShipStats), TextManager::GetText("LINE_SHIP_STATS"), 0, ShipStats(), 10, kNoLevel);
  } else {
    Show(kDescription);
    Hide(kShipStats);
    AdaptSubDescBoard(Sub(kDescription), TextManager::GetText(d.talentDescription1), 0, kNeutral, 10, kNoLevel);
  }
  // Ownership is tested first, so an owned skin offers selection even if its entry is flagged
  // needUnlock. Only the last branch passes a real price; the others pass 0.
  if (e.TalentLevel() > 0) {
    Show(kEquip);
    AdaptSubDescBoard(Sub(kEquip), TextManager::GetText(ship ? "LINE_SHIPSELECT" : "LINE_DRONESELECT"), 0, kNeutral, 10,
                      kNoLevel);
  } else if (e.needUnlock) {
    Show(kLocked);
    AdaptSubDescBoard(Sub(kLocked), TextManager::GetText(d.talentDescription2), 0, kNeutral, 10, kNoLevel);
  } else {
    Show(kUnlock);
    AdaptSubDescBoard(Sub(kUnlock), TextManager::GetText(ship ? "LINE_UNLOCK_SHIP" : "LINE_UNLOCK_DRONE"),
                      e.TalentPrice(), kNeutral, 10, kNoLevel);
  }
}

void DescriptionBoardScript::AdaptTalent(DescriptionStorer& d, const ButtonParameter& e) {
  Show(kDescription);
  AdaptSubDescBoard(Sub(kDescription), TextManager::GetText(d.talentDescription1), 0, kNeutral, 10, kNoLevel);
  const int level = e.TalentLevel();
  const int maxLevel = e.TalentMaxLevel();
  // The needUnlock flag counts only at level 0; once a weapon has a level it goes on to the level
  // panels.
  if (level == 0 && e.needUnlock) {
    // A locked weapon: its unlock line.
    Show(kUnlock);
    AdaptSubDescBoard(Sub(kUnlock), TextManager::GetText("LINE_UNLOCK_WEAP"), e.TalentPrice(), kNeutral, 10, kNoLevel);
    return;
  }
  const Gauges gauges = LevelGauges(level, maxLevel);
  // Also catches a level above the maximum. This branch passes 10 in place of the real maximum, so
  // a finished talent of 30 levels draws its gauge with one tier, while level 12 of 30 below draws
  // it with three.
  if (level >= maxLevel) {
    // Nothing left to buy: neither the upgrade nor the unlock line stays.
    Hide(kLevel);
    Hide(kUnlock);
    Show(kMaxLevel);
    AdaptSubDescBoard(Sub(kMaxLevel), TextManager::GetText("DESC_LEVEL"), e.TalentPrice(), gauges, 10, level);
  } else {
    Hide(kUnlock);
    Show(kLevel);
    AdaptSubDescBoard(Sub(kLevel), TextManager::GetText("DESC_LEVEL"), e.TalentPrice(), gauges, maxLevel, level);
  }
}

void DescriptionBoardScript::AdaptSubDescBoard(SubDescriptionBoardScript* p, const std::string& text, int price,
                                               const Gauges& gauges, int maxLevel, int level) {
  if (!p) return;
  if (Text* label = p->gaugeText.get()) label->SetText(text);
  if (Text* priceLabel = p->priceText.get()) priceLabel->SetText(std::to_string(price));
  // The gauges are touched only when there are exactly three sprites, one for each value; all are
  // hidden first so that none from the previous entry stays.
  if (p->gaugeSprites.size() == 3) {
    for (const Ref<GaugeSprite>& gauge : p->gaugeSprites)
      if (gauge) gauge->gameObject()->SetActive(false);
    // Maxima up to 10 use one tier and larger ones a tier per full ten levels, so 5 gives 1 and 30
    // gives 3.
    const int tiers = maxLevel <= 10 ? 1 : maxLevel / 10;
    for (size_t i = 0; i < 3; ++i) {
      GaugeSprite* gauge = p->gaugeSprites[i].get();
      // A negative value means the gauge stays hidden; the negated comparison also skips NaN,
      // which a plain "less than zero" test would let through.
      if (!gauge || !(gauges[i] >= 0)) continue;
      gauge->gameObject()->SetActive(true);
      gauge->UpdateGauge(gauges[i], tiers);
    }
  }
  if (Button* buy = p->buyButton.get()) {
    // Having exactly the price is enough, and a price of 0 passes for any balance that is not
    // negative.
    const bool affordable = SavableManager::CurrencyA() >= price;
    buy->SetInteractable(affordable);
    // The parameter is looked up first because the button's animator may not define it.
    if (Animator* look = buy->GetComponent<Animator>(); look && look->HasParameter("Enabled"))
      look->SetBool("Enabled", affordable);
    // The price is recoloured only on panels with a buy button, and set back to white once it can
    // be paid.
    if (Text* priceLabel = p->priceText.get()) priceLabel->SetColor(affordable ? Color::white() : kShortColor);
  }
  if (Image* icon = p->resImage.get())
    if (!resSprites.empty()) icon->SetSprite(resSprites[0]);
  if (Text* levelLabel = p->levelText.get())
    if (level >= 0) levelLabel->SetText(std::to_string(level));
}
