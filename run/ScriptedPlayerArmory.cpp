// The scripted player's part in the armory: once per hub visit it buys the cheapest item it
// can afford (a talent's next level or a weapon) by tapping the armory button, the item's
// button and the board's Buy, and fits a weapon it has just bought to a turret through the
// zoom, the turret's button and the weapon's button, before it goes back to the base view.
#include "core/CanvasScript.h"
#include "core/Calc_Helper.h"
#include "core/SavableManager.h"
#include "hub/ButtonParameter.h"
#include "hub/DescriptionStorer.h"
#include "hub/Loader.h"
#include "hub_ui/DescriptionBoardScript.h"
#include "hub_ui/SubDescriptionBoardScript.h"
#include "hub_ui/UIManager.h"
#include "hub_ui/WeaponButtonScript.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "run/ScriptedPlayer.h"

namespace {

enum Step { kChoose, kOpenMenu, kTapItem, kBuy, kCloseBoard, kZoom, kTurret, kWeapon, kLeaveTurrets, kLeave, kDone };
// Taps an armory visit may take before it gives up, and frames it waits for a panel.
constexpr int kMostTaps = 24;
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

// The cheapest next level among the armory's talent buttons that currency A pays for.
DescriptionStorer* Cheapest() {
  DescriptionStorer* best = nullptr;
  int bestPrice = 0;
  for (const char* menu : {"TalentsMenu", "TechMenu"}) {
    const CanvasScript* panel = CanvasScript::Find(menu);
    if (!panel) continue;
    for (DescriptionStorer* d : panel->gameObject()->GetComponentsInChildren<DescriptionStorer>(true)) {
      const ButtonParameter* e = EntryOf(d);
      if (!e || e->buttonType != ButtonType::Talent || e->TalentLevel() >= e->TalentMaxLevel()) continue;
      const int price = e->TalentPrice();
      if (price > SavableManager::CurrencyA()) continue;
      if (!best || price < bestPrice) {
        best = d;
        bestPrice = price;
      }
    }
  }
  return best;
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

bool ScriptedPlayer::ArmoryUpdate(UIManager& ui) {
  ArmoryVisit& v = armory_;
  // The hub's loader that HubUpdate holds: a new one is a new visit.
  Loader* hub = hub_.get();
  if (v.hub.get() != hub) {
    v = ArmoryVisit{};
    v.hub = hub;
    v.tapsLeft = kMostTaps;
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
    else tap(Control("MainMenu", "ArmoryButton"));
    return false;
  };

  switch (v.step) {
    case kChoose:
      v.item = Cheapest();
      if (!v.item) {
        v.step = kDone;
        return false;
      }
      v.step = kOpenMenu;
      return true;
    case kOpenMenu:
      if (!entry) v.step = kDone;
      else if (openMenu(MenuOf(*v.item))) v.step = kTapItem;
      return true;
    case kTapItem:
      if (Open("Description") && ui.lastDescriptionClicked.get() == v.item.get()) {
        v.levelBefore = entry ? entry->TalentLevel() : 0;
        v.currencyBefore = SavableManager::CurrencyA();
        v.step = kBuy;
      } else if (!Open(MenuOf(*v.item))) {
        v.step = kOpenMenu;
      } else {
        tap(v.item->gameObject());
      }
      return true;
    case kBuy:
      if (entry && entry->TalentLevel() > v.levelBefore) {
        Log::Info("scripted player: buys ", entry->TalentName(), " level ", entry->TalentLevel(), "; currency A left ",
                  SavableManager::CurrencyA());
        ++purchases;
        armorySpentA += v.currencyBefore - SavableManager::CurrencyA();
        // A weapon bought goes on a turret.
        v.weapon = -1;
        if (v.levelBefore == 0 && entry->needUnlock)
          for (size_t n = 0; n < ui.listOfWeaponSelecButton.size(); ++n)
            if (EntryOf(ui.listOfWeaponSelecButton[n].get()) == entry) v.weapon = static_cast<int>(n);
        v.step = kCloseBoard;
      } else if (!Open("Description")) {
        v.step = kOpenMenu;
      } else if (!tap(BoardBuy(ui))) {
        // Nothing to press: the board offers no purchase after all.
        if (!BoardBuy(ui)) v.step = kCloseBoard;
      }
      return true;
    case kCloseBoard:
      if (Open("Description")) tap(Control("Description", "CloseButton"));
      else v.step = v.weapon >= 0 ? kZoom : kLeave;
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
      // The first turret still on the starting Bolter (or none), else the first turret.
      const std::vector<std::string>* fitted = SavableManager::TypeOfWeapon();
      WeaponButtonScript* choice = nullptr;
      for (const Ref<WeaponButtonScript>& b : ui.listOfTurretButton) {
        if (!b || !b->gameObject()->activeInHierarchy()) continue;
        const size_t t = static_cast<size_t>(b->turretNumber);
        const int n = fitted && t < fitted->size() ? Calc_Helper::GetWeaponNumber((*fitted)[t]) : 0;
        if (!choice) choice = b.get();
        if (n == 0 || n == 8) {
          choice = b.get();
          break;
        }
      }
      if (!choice) {
        v.step = kLeaveTurrets;
        return true;
      }
      v.turret = choice->turretNumber;
      tap(choice->gameObject());
      return true;
    }
    case kWeapon: {
      const std::vector<std::string>* fitted = SavableManager::TypeOfWeapon();
      const std::string name = Calc_Helper::GetWeaponName(v.weapon);
      if (fitted && v.turret >= 0 && static_cast<size_t>(v.turret) < fitted->size() &&
          (*fitted)[static_cast<size_t>(v.turret)] == name && !Open("WeaponList")) {
        Log::Info("scripted player: fits the ", name, " to turret ", v.turret);
        ++weaponsFitted;
        v.step = kLeaveTurrets;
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
      if (Open("SelectWeapon")) tap(Control("SelectWeapon", "BackButton"));
      else v.step = kLeave;
      return true;
    case kLeave:
      if (Open("TechMenu")) tap(Control("TechMenu", "BackButton"));
      else if (Open("TalentsMenu")) tap(Control("TalentsMenu", "BackButton"));
      else v.step = kDone;
      return true;
    default:
      v.step = kDone;
      return false;
  }
}
