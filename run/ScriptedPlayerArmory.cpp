// The scripted player's part in the armory: at each hub visit, while something useful is
// affordable, it buys the talent level that adds most strength per unit of currency A
// (run/PurchaseValue) by tapping the armory button, the item's button and the board's Buy;
// then it fits to each turret the weapon a player would put there (the zoom, the turret's
// button, the weapon's button), fills the fleet's free places with drones in the drone
// panel, and goes back to the base view; then, in the hangar, it puts on the owned hull that
// adds most strength (the hull's button in the ship list, dragged into view when it is below,
// and the board's Equip).
#include <algorithm>

#include "combat/SpaceShipManager.h"
#include "combat/TurretsLocation.h"
#include "core/CanvasScript.h"
#include "core/Calc_Helper.h"
#include "core/SavableManager.h"
#include "core/TreeConverter.h"
#include "hub/ButtonParameter.h"
#include "hub/DescriptionStorer.h"
#include "hub/Loader.h"
#include "hub_ui/DescriptionBoardScript.h"
#include "hub_ui/SkinEntries.h"
#include "hub_ui/SubDescriptionBoardScript.h"
#include "hub_ui/UIManager.h"
#include "hub_ui/WeaponButtonScript.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/input/Input.h"
#include "platform/input/InputInjector.h"
#include "run/CampaignRecord.h"
#include "run/PurchaseValue.h"
#include "run/ScriptedPlayer.h"

namespace {

enum Step {
  kLives, kLivesBought, kLeaveLives, kChoose, kOpenMenu, kTapItem, kBuy, kCloseBoard, kRefit, kZoom, kTurret, kWeapon, kLeaveTurrets, kDrones, kLeave, kHull, kHangar, kHullTap, kHullEquip, kHullBought, kHullClose, kHullLeave, kDone
};
// Taps one purchase, refit or the drones may take before the visit gives up, and frames it
// waits for a panel; purchases, refits and drone taps of one visit at most.
constexpr int kMostTaps = 24;
constexpr int kMostPurchases = 400;
constexpr int kMostRefits = 12;
constexpr int kMostDroneTaps = 24;
// Lives: bought when fewer than this are held, with an offer that leaves most of the
// currency A for the armory (its price at most this share of what is held).
constexpr int kFewLives = 3;
constexpr int kLifePriceShare = 5;
constexpr int kFramesForLives = 60;
constexpr int kMostFramesWaited = 600;

bool Open(const char* name) {
  return CanvasScript::IsShown(name);
}

// A control of a panel by its object's name, when it can be pressed.
GameObject* Control(const char* panel, const std::string& name) {
  const CanvasScript* p = CanvasScript::Find(panel);
  if (!p) return nullptr;
  for (Button* b : p->gameObject()->GetComponentsInChildren<Button>(true))
    if (b->gameObject()->name() == name) return b->IsInteractable() ? b->gameObject() : nullptr;
  return nullptr;
}

ButtonParameter* EntryOf(const DescriptionStorer* d) {
  return d && !d->linkedBP.empty() ? d->linkedBP[0].get() : nullptr;
}

// The menu that holds a talent button.
const char* MenuOf(const DescriptionStorer& d) {
  const CanvasScript* panel = d.gameObject()->GetComponentInParent<CanvasScript>();
  return panel && panel->canvasName == "TechMenu" ? "TechMenu" : "TalentsMenu";
}

// The hull a player puts on: the owned hull of the ship list that adds most strength over the
// one flown, else the hull whose board sells it (its price in reach) that adds most strength
// per unit of currency A (ties: the first in the list); -1 for none.
int BestHull(const UIManager& ui) {
  const double flown = PurchaseValue::HullStrength(ScriptedPlayer::ShownHull(SavableManager::SpaceshipModelNumber()));
  int bestOwned = -1, bestBought = -1;
  double ownedStrength = flown, boughtValue = 0;
  for (size_t i = 0; i < ui.spaceShipSkinButton.size(); ++i) {
    const DescriptionStorer* button = ui.spaceShipSkinButton[i].get();
    const ButtonParameter* e = EntryOf(button);
    if (!e) continue;
    const double gain = PurchaseValue::HullStrength(ScriptedPlayer::ShownHull(static_cast<int>(i))) - flown;
    if (SkinEntries::Owned(button)) {
      if (gain + flown > ownedStrength + 1e-9) {
        bestOwned = static_cast<int>(i);
        ownedStrength = gain + flown;
      }
    } else if (!e->needUnlock && gain > 1e-9 && e->TalentPrice() <= SavableManager::CurrencyA()) {
      const double value = gain / std::max(e->TalentPrice(), 1);
      if (value > boughtValue * (1 + 1e-9) + 1e-15) {
        bestBought = static_cast<int>(i);
        boughtValue = value;
      }
    }
  }
  return bestOwned >= 0 ? bestOwned : bestBought;
}

// The armory's talent buttons: the talents' menu's, then the tech menu's, in their order.
std::vector<DescriptionStorer*> TalentButtons() {
  std::vector<DescriptionStorer*> buttons;
  for (const char* menu : {"TalentsMenu", "TechMenu"}) {
    const CanvasScript* panel = CanvasScript::Find(menu);
    if (!panel) continue;
    const std::vector<DescriptionStorer*> found = panel->gameObject()->GetComponentsInChildren<DescriptionStorer>(true);
    buttons.insert(buttons.end(), found.begin(), found.end());
  }
  return buttons;
}

// What the armory shows: every talent button's level, and the weapon on each turret mounted.
PurchaseValue::Loadout ShownLoadout(const std::vector<DescriptionStorer*>& buttons) {
  PurchaseValue::Loadout loadout;
  for (DescriptionStorer* d : buttons)
    for (const Ref<ButtonParameter>& e : d->linkedBP)
      if (e && e->buttonType == ButtonType::Talent) loadout.levels[e->talentName] = e->TalentLevel();
  const int turrets = TreeConverter::instance ? TreeConverter::instance->amountOfTurrets : 1;
  const std::vector<std::string>* fitted = SavableManager::TypeOfWeapon();
  for (int t = 0; t < turrets; ++t)
    loadout.turrets.push_back(fitted && static_cast<size_t>(t) < fitted->size()
                                  ? Calc_Helper::GetWeaponNumber((*fitted)[static_cast<size_t>(t)])
                                  : 8);
  loadout.hull = ScriptedPlayer::ShownHull(SavableManager::SpaceshipModelNumber());
  return loadout;
}
PurchaseValue::Loadout ShownLoadout() { return ShownLoadout(TalentButtons()); }

// Calls `visit(button, entry, price)` for each of the talent buttons whose next level
// currency A pays for.
template <class Visit>
void ForEachAffordableTalent(const std::vector<DescriptionStorer*>& buttons, Visit&& visit) {
  for (DescriptionStorer* d : buttons) {
    const ButtonParameter* e = EntryOf(d);
    if (!e || e->buttonType != ButtonType::Talent || e->TalentLevel() >= e->TalentMaxLevel()) continue;
    const int price = e->TalentPrice();
    if (price <= SavableManager::CurrencyA()) visit(d, *e, price);
  }
}

// The cheapest next level among the armory's talent buttons that currency A pays for.
DescriptionStorer* Cheapest() {
  DescriptionStorer* best = nullptr;
  int bestPrice = 0;
  ForEachAffordableTalent(TalentButtons(), [&](DescriptionStorer* d, const ButtonParameter&, int price) {
    if (!best || price < bestPrice) {
      best = d;
      bestPrice = price;
    }
  });
  return best;
}

// The talent button whose next level adds most strength per unit of currency A among those
// currency A pays for (ties: the first in the menus' order); none when nothing useful is
// affordable.
DescriptionStorer* BestBuy() {
  const std::vector<DescriptionStorer*> buttons = TalentButtons();  // one search for the levels and the offers
  PurchaseValue::Loadout loadout = ShownLoadout(buttons);
  const double strength = PurchaseValue::Strength(loadout);
  DescriptionStorer* best = nullptr;
  double bestValue = 0;
  ForEachAffordableTalent(buttons, [&](DescriptionStorer* d, const ButtonParameter& e, int price) {
    const double value = PurchaseValue::GainFrom(loadout, e.talentName, strength) / std::max(price, 1);
    if (value > bestValue * (1 + 1e-9) + 1e-15) {
      best = d;
      bestValue = value;
    }
  });
  return best;
}

// The first turret whose weapon is not the one a player would fit there, with that weapon.
bool NextRefit(int& turret, int& weapon) {
  const PurchaseValue::Loadout loadout = ShownLoadout();
  const std::vector<int> fit = PurchaseValue::BestFit(loadout, loadout.turrets.size());
  for (size_t t = 0; t < fit.size(); ++t)
    if (fit[t] != 8 && fit[t] != loadout.turrets[t]) {
      turret = static_cast<int>(t);
      weapon = fit[t];
      return true;
    }
  return false;
}

// The board's buy button that shows: the upgrade's, else the unlock's.
GameObject* BoardBuy(const UIManager& ui) {
  const DescriptionBoardScript* board = ui.descriptionBoardGO.get();
  if (!board) return nullptr;
  for (int i : {DescriptionBoardScript::kLevel, DescriptionBoardScript::kUnlock}) {
    const SubDescriptionBoardScript* sub =
        static_cast<size_t>(i) < board->descPanels.size() ? board->descPanels[static_cast<size_t>(i)].get() : nullptr;
    if (sub && sub->Shown() && sub->buyButton && sub->buyButton->IsInteractable()) return sub->buyButton->gameObject();
  }
  return nullptr;
}

}  // namespace

PurchaseValue::Hull ScriptedPlayer::ShownHull(int model) {
  PurchaseValue::Hull hull;
  const SpaceShipManager* ships = SpaceShipManager::instance.get();
  if (!ships || model < 0 || static_cast<size_t>(model) >= ships->spaceShipInformationsList.size()) return hull;
  const GameObject* object = ships->spaceShipInformationsList[static_cast<size_t>(model)].get();
  if (const TurretsLocation* stats = object ? object->GetComponentInChildren<TurretsLocation>(true) : nullptr) {
    hull.atk = stats->shipAtkMultiplier;
    hull.def = stats->shipDefMultiplier;
    hull.spec = stats->shipSpecMultiplier;
  }
  return hull;
}

bool ScriptedPlayer::DragShipList(float rise) {
  const CanvasScript* list = CanvasScript::Find("Custom_MainShip");
  const GameObject* mask = list && Open("Custom_MainShip") ? list->gameObject()->FindChild("SwipeMask") : nullptr;
  if (!mask) return false;
  const Vector3 centre = mask->transform().position();
  dragAt_ = Vector2(centre.x, centre.y - rise * kDragFrames / 2);
  dragStep_ = Vector2(0, rise);
  InputInjector::Press(kFinger, dragAt_);
  dragFramesLeft_ = kDragFrames;
  return true;
}

bool ScriptedPlayer::ArmoryUpdate(UIManager& ui) {
  ArmoryVisit& v = armory_;
  // The hub's loader that HubUpdate holds: a new one is a new visit.
  Loader* hub = hub_.get();
  if (v.hub.get() != hub) {
    v = ArmoryVisit{};
    v.hub = hub;
    v.tapsLeft = kMostTaps;
    CampaignRecord::Get().NoteStart(SavableManager::CurrencyA(), SavableManager::StringTalentTree(),
                                    SavableManager::CurrencyAGiven(), SavableManager::CurrencyATaken());
    CampaignRecord::Get().NoteHubArrival(SavableManager::CurrencyA());
  }
  if (v.step == kDone) return false;
  if (v.tapsLeft <= 0 || v.framesWaited > kMostFramesWaited) {
    Log::Warn("scripted player: the armory did not answer; it leaves it");
    v.step = kDone;
    return false;
  }
  ++v.framesWaited;
  const ButtonParameter* entry = EntryOf(v.item.get());
  // Taps a control (false when none, or when something covers it).
  auto tap = [&](GameObject* control) {
    if (!control || !TapAt(*control)) return false;
    --v.tapsLeft;
    return true;
  };
  // Opens the armory, and the tech menu for an item there.
  auto openMenu = [&](const char* menu) {
    if (Open(menu)) return true;
    if (std::string(menu) == "TechMenu" && Open("TalentsMenu")) tap(Control("TalentsMenu", "TechButton"));
    else if (std::string(menu) == "TalentsMenu" && Open("TechMenu")) tap(Control("TechMenu", "BackButton"));
    else tap(Control("MainMenu", "ArmoryButton"));
    return false;
  };
  // Each purchase, refit and drone has its own allowance of taps and frames.
  auto fresh = [&](int step) {
    v.step = step;
    v.tapsLeft = kMostTaps;
    v.framesWaited = 0;
  };

  switch (v.step) {
    case kLives: {
      // The largest life offer whose price is a small share of the currency held.
      int offer = -1;
      if (shopper == Shopper::Best && SavableManager::BonusLifeAmount() < kFewLives && !v.livesBought)
        for (int i = 2; i >= 0 && offer < 0; --i)
          if (UIManager::kLifePrices[i] * kLifePriceShare <= SavableManager::CurrencyA()) offer = i;
      if (offer < 0) {
        fresh(Open("LifeShop") ? kLeaveLives : kChoose);
        return true;
      }
      if (!Open("LifeShop")) {
        tap(Control("UIBase", "LifeButton"));
        return true;
      }
      GameObject* button = Control("LifeShop", "LifeOffer" + std::to_string(offer));
      if (!button) {
        v.livesBought = true;  // the shop does not sell it after all
        fresh(kLeaveLives);
      } else if (tap(button)) {
        v.levelBefore = SavableManager::BonusLifeAmount();
        v.price = offer;
        fresh(kLivesBought);
      }
      return true;
    }
    case kLivesBought:
      if (SavableManager::BonusLifeAmount() > v.levelBefore) {
        const int offer = v.price;
        Log::Info("scripted player: buys ", UIManager::kLifeOffers[offer], " lives for ", UIManager::kLifePrices[offer],
                  "; currency A left ", SavableManager::CurrencyA());
        CampaignRecord::Get().NotePurchase("LIVES", UIManager::kLifePrices[offer]);
        ++purchases;
        armorySpentA += UIManager::kLifePrices[offer];
        v.livesBought = true;
        fresh(kLeaveLives);
      } else if (v.framesWaited > kFramesForLives) {
        v.livesBought = true;
        fresh(kLeaveLives);
      }
      return true;
    case kLeaveLives:
      if (Open("LifeShop")) tap(Control("LifeShop", "BackButton"));
      else fresh(kChoose);
      return true;
    case kChoose:
      if (shopper == Shopper::None) {
        v.step = kDone;
        return false;
      }
      if (shopper == Shopper::Cheapest) v.item = v.boughtThisVisit < 1 ? Cheapest() : nullptr;
      else v.item = v.boughtThisVisit < kMostPurchases ? BestBuy() : nullptr;
      if (!v.item) fresh(kRefit);
      else fresh(kOpenMenu);
      return true;
    case kOpenMenu:
      if (!entry) v.step = kRefit;
      else if (openMenu(MenuOf(*v.item))) v.step = kTapItem;
      return true;
    case kTapItem:
      if (Open("Description") && ui.lastDescriptionClicked.get() == v.item.get()) {
        v.levelBefore = entry ? entry->TalentLevel() : 0;
        v.currencyBefore = SavableManager::CurrencyA();
        // The price the board shows for the next level.
        v.price = entry ? entry->TalentPrice() : 0;
        v.step = kBuy;
      } else if (!Open(MenuOf(*v.item))) {
        v.step = kOpenMenu;
      } else {
        tap(v.item->gameObject());
      }
      return true;
    case kBuy:
      if (entry && entry->TalentLevel() > v.levelBefore) {
        Log::Info("scripted player: buys ", entry->TalentName(), " level ", entry->TalentLevel(), " for ", v.price,
                  "; currency A left ", SavableManager::CurrencyA());
        ++purchases;
        ++v.boughtThisVisit;
        armorySpentA += v.currencyBefore - SavableManager::CurrencyA();
        CampaignRecord::Get().NotePurchase(entry->TalentName(), v.price);
        v.step = kCloseBoard;
      } else if (!Open("Description")) {
        v.step = kOpenMenu;
      } else if (!tap(BoardBuy(ui))) {
        // Nothing to press: the board offers no purchase after all.
        if (!BoardBuy(ui)) {
          v.step = kCloseBoard;
          v.boughtThisVisit = kMostPurchases;  // it would choose the same again
        }
      }
      return true;
    case kCloseBoard:
      if (Open("Description")) tap(Control("Description", "CloseButton"));
      else fresh(kChoose);
      return true;
    case kRefit:
      if (v.refits < kMostRefits && NextRefit(v.turret, v.weapon)) {
        ++v.refits;
        fresh(kZoom);
      } else {
        fresh(kLeaveTurrets);
      }
      return true;
    case kZoom:
      if (Open("SelectWeapon")) v.step = kTurret;
      else if (openMenu("TalentsMenu")) tap(Control("TalentsMenu", "TurretWeaponsButton"));
      return true;
    case kTurret: {
      if (Open("WeaponList")) {
        v.step = kWeapon;
        return true;
      }
      if (!Open("SelectWeapon")) {
        v.step = kZoom;
        return true;
      }
      WeaponButtonScript* choice = nullptr;
      for (const Ref<WeaponButtonScript>& b : ui.listOfTurretButton)
        if (b && b->gameObject()->activeInHierarchy() && b->turretNumber == v.turret) choice = b.get();
      if (!choice) v.step = kLeaveTurrets;
      else tap(choice->gameObject());
      return true;
    }
    case kWeapon: {
      const std::vector<std::string>* fitted = SavableManager::TypeOfWeapon();
      const std::string name = Calc_Helper::GetWeaponName(v.weapon);
      if (fitted && v.turret >= 0 && static_cast<size_t>(v.turret) < fitted->size() &&
          (*fitted)[static_cast<size_t>(v.turret)] == name && !Open("WeaponList")) {
        Log::Info("scripted player: fits the ", name, " to turret ", v.turret);
        ++weaponsFitted;
        fresh(kRefit);
      } else if (!Open("WeaponList")) {
        v.step = kTurret;
      } else if (static_cast<size_t>(v.weapon) < ui.listOfWeaponSelecButton.size()) {
        DescriptionStorer* button = ui.listOfWeaponSelecButton[static_cast<size_t>(v.weapon)].get();
        tap(button ? button->gameObject() : nullptr);
      } else {
        v.step = kLeaveTurrets;
      }
      return true;
    }
    case kLeaveTurrets:
      // The way back rebuilds the turrets with the weapons chosen.
      if (Open("WeaponList")) tap(Control("WeaponList", "BackButton"));
      else if (Open("SelectWeapon")) tap(Control("SelectWeapon", "BackButton"));
      else fresh(kDrones);
      return true;
    case kDrones: {
      // The fleet's free places take drones: attack drones first, up to their share.
      const int places = TreeConverter::instance ? TreeConverter::instance->dronesQuantity : 0;
      const int attack = SavableManager::NumberCorvetteAttack(), repair = SavableManager::NumberCorvetteRepair();
      const bool full = attack + repair >= places;
      if (Open("BreachDrone")) {
        if (full || v.droneTaps >= kMostDroneTaps) {
          tap(Control("BreachDrone", "DronePanelBack"));
          if (!Open("BreachDrone")) fresh(kLeave);
          return true;
        }
        const bool attackNext = attack < (places * 3 + 2) / 5;
        if (tap(Control("BreachDrone", attackNext ? "AddAttackDrone" : "AddRepairDrone"))) ++v.droneTaps;
        else if (!Control("BreachDrone", attackNext ? "AddAttackDrone" : "AddRepairDrone")) v.droneTaps = kMostDroneTaps;
      } else if (full || v.droneTaps >= kMostDroneTaps || (ui.droneMenuButton && !ui.droneMenuButton->IsInteractable() && Open("TechMenu"))) {
        fresh(kLeave);
      } else if (openMenu("TechMenu")) {
        tap(Control("TechMenu", "DroneMenuButton"));
      }
      return true;
    }
    case kLeave:
      if (Open("TechMenu")) tap(Control("TechMenu", "BackButton"));
      else if (Open("TalentsMenu")) tap(Control("TalentsMenu", "BackButton"));
      else fresh(kHull);
      return true;
    case kHull:
      v.hull = shopper == Shopper::Best ? BestHull(ui) : -1;
      if (v.hull < 0) {
        v.step = kDone;
        return false;
      }
      fresh(kHangar);
      return true;
    case kHangar:
      // The button zooms on the ship; the list opens once the zoom is over.
      if (Open("Custom_MainShip")) v.step = kHullTap;
      else if (!Open("Custom")) tap(Control("MainMenu", "ShipsButton"));
      return true;
    case kHullTap: {
      DescriptionStorer* button = ui.spaceShipSkinButton[static_cast<size_t>(v.hull)].get();
      if (Open("Description") && button && ui.lastDescriptionClicked.get() == button) {
        v.step = kHullEquip;
      } else if (!Open("Custom_MainShip")) {
        v.step = kHangar;
      } else if (button && !tap(button->gameObject()) && !Input::FindTouch(kFinger)) {
        // Out of the window: a drag up brings the rows below into view.
        if (v.hullDrags >= kMostShipListDrags || !DragShipList(kShipListRise)) {
          fresh(kHullLeave);
          return true;
        }
        ++v.hullDrags;
        v.framesWaited = 0;
      }
      return true;
    }
    case kHullEquip:
      if (SavableManager::SpaceshipModelNumber() == v.hull) {
        Log::Info("scripted player: flies the hull of model ", v.hull);
        ++hullsEquipped;
        fresh(kHullClose);
      } else if (!Open("Description")) {
        v.step = kHullTap;
      } else {
        // An owned hull's board shows Equip, one for sale its price and Buy; a purchase puts
        // the hull on and closes the board.
        const DescriptionBoardScript* board = ui.descriptionBoardGO.get();
        const SubDescriptionBoardScript* equip = board && board->descPanels.size() > DescriptionBoardScript::kEquip
                                                     ? board->descPanels[DescriptionBoardScript::kEquip].get()
                                                     : nullptr;
        const ButtonParameter* e = EntryOf(ui.spaceShipSkinButton[static_cast<size_t>(v.hull)].get());
        GameObject* equipButton = equip && equip->Shown() ? equip->gameObject()->FindChild("EquipButton") : nullptr;
        GameObject* press = equipButton ? equipButton : BoardBuy(ui);
        if (!press || !e) {
          fresh(kHullClose);  // the board offers neither after all
        } else if (e->TalentLevel() == 0) {
          v.price = e->TalentPrice();
          v.currencyBefore = SavableManager::CurrencyA();
          v.levelBefore = 0;
          if (tap(press)) v.step = kHullBought;
        } else {
          tap(press);
        }
      }
      return true;
    case kHullBought: {
      const ButtonParameter* e = EntryOf(ui.spaceShipSkinButton[static_cast<size_t>(v.hull)].get());
      if (e && e->TalentLevel() > 0) {
        Log::Info("scripted player: buys ", e->TalentName(), " for ", v.price, "; currency A left ",
                  SavableManager::CurrencyA());
        ++purchases;
        armorySpentA += v.currencyBefore - SavableManager::CurrencyA();
        CampaignRecord::Get().NotePurchase(e->TalentName(), v.price);
        v.step = kHullEquip;
      } else if (!Open("Description")) {
        v.step = kHullTap;
      }
      return true;
    }
    case kHullClose:
      if (Open("Description")) tap(Control("Description", "CloseButton"));
      else fresh(kHullLeave);
      return true;
    case kHullLeave:
      if (Open("Custom")) tap(Control("Custom", "HangarBack"));
      else v.step = kDone;
      return true;
    default:
      v.step = kDone;
      return false;
  }
}
