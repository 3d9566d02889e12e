/*
 * Holds the hub's catalogue entries, which register themselves by code as they awake so that other
 * code can look them up. An entry's level sets the price of its next level. TalentLevelUp only
 * raises the number; SpecialCallLevelUp then applies the effect chosen by the call name, such as
 * paying currency, reloading the tree or adding drones. Currency packs go through the same path
 * but are exempt from the level limit.
 */
#include "hub/ButtonParameter.h"

#include <array>
#include <climits>

#include "combat/SpaceShipManager.h"
#include "core/SavableManager.h"
#include "core/TreeConverter.h"
#include "hub/CurrencySum.h"
#include "hub/PlayerLevelTable.h"
#include "hub_ui/UIManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Numerics.h"
#include "run/WorldGenManager.h"

OrderedMap<std::string, Ref<ButtonParameter>> ButtonParameter::globalTalentDictionnary;

namespace {
// A fresh engine starts with an empty catalogue.
const bool kCatalogueReset = [] {
  // The constant exists for its initialiser, which adds the hook once at program start. The
  // catalogue is static, so without the hook its entries would outlast an engine reset.
  Engine::AddResetHook([] { ButtonParameter::globalTalentDictionnary.Clear(); });
  return true;
}();

constexpr std::array<const char*, 9> kBasicTalents = {"EL00", "EL01", "EL02", "EL04", "EL05",
                                                      "AUTO", "TURR", "DRSK01", "SHSK01"};
}  // namespace

// The starting level is set first, so an entry is never registered while still at level 0 when a
// new player should own it.
void ButtonParameter::Awake() {
  BasicTalents();
  AddToGlobalDictionnary();
}

bool ButtonParameter::StartsAtLevelOne(const std::string& code) {
  for (const char* basic : kBasicTalents)
    if (code == basic) return true;
  return false;
}

// Only level 0 is raised, so a level already above it is kept.
void ButtonParameter::BasicTalents() {
  if (talentCurrentLevel == 0 && StartsAtLevelOne(talentName)) talentCurrentLevel = 1;
}

void ButtonParameter::AddToGlobalDictionnary() {
  // Find gives null for an unknown code, while a held but empty reference means the registered
  // object is gone. Both cases fall through to Set.
  Ref<ButtonParameter>* held = globalTalentDictionnary.Find(talentName);
  if (held && *held) return;  // the first live registration wins
  globalTalentDictionnary.Set(talentName, Ref<ButtonParameter>(this));
}

ButtonParameter* ButtonParameter::Find(const std::string& code) {
  Ref<ButtonParameter>* held = globalTalentDictionnary.Find(code);
  return held ? held->get() : nullptr;
}

// Entries whose objects are gone stay in the dictionary, so its size alone would not answer this.
bool ButtonParameter::AnyRegistered() {
  for (const auto& [code, entry] : globalTalentDictionnary)
    if (entry) return true;
  return false;
}

void ButtonParameter::SetTalentLevel(int value) {
  if (value > talentMaxLevel) {
    talentCurrentLevel = talentMaxLevel;
    Log::Info("Level set too high for : ", talentName);
    return;
  }
  // Negative values become 0; with a maximum of 5, 7 is stored as 5 and -1 as 0.
  talentCurrentLevel = value < 0 ? 0 : value;
}

int ButtonParameter::TalentPrice() const {
  if (buttonType == ButtonType::Consumable || buttonType == ButtonType::Currency) return talentBasePrice;
  float price = static_cast<float>(talentBasePrice);
  const float factor = talentMaxLevel == 10 ? 1.8f : 1.15f;
  // Compounds once per level owned, so level 0 costs the base. With base 100, maximum 10 and level
  // 2: 100 x 1.8 x 1.8 = 324, then 32.4 tens, rounded to 32, gives 320.
  for (int level = 0; level < talentCurrentLevel; ++level) price *= factor;
  price /= 10.0f;
  // Nearest ten, halves to even, held to the int range.
  const float tens = Numerics::RoundHalfEvenF(price);
  // The multiplication is done in double and saturated, because a steep curve can exceed what an
  // int holds.
  return CurrencySum::Saturate(static_cast<double>(tens) * 10.0);
}

void ButtonParameter::TalentLevelUp() {
  if (talentCurrentLevel < talentMaxLevel) {
    ++talentCurrentLevel;
    return;
  }
  if (buttonType != ButtonType::Currency)
    Log::Info(talentName, " already at maxLevel :", talentCurrentLevel);
}

int ButtonParameter::CurrencyGain() const {
  if (specialCallString != "IncreaseCurA") return talentBasePrice;
  const int level = PlayerLevelTable::CurrentLevel();
  float amount = static_cast<float>(talentBasePrice);
  // Starts at 1 because player level 1 gets the plain base: a base of 100 at level 3 pays 100 x
  // 1.2 x 1.2 = 144.
  for (int i = 1; i < level; ++i) amount *= 1.2f;
  return Numerics::RoundHalfEven(static_cast<double>(amount));
}

void ButtonParameter::SpecialCallLevelUp(const std::string& callString) {
  // The comparison is strict, so the level-up that reaches the maximum still has its effect.
  if (talentCurrentLevel > talentMaxLevel && buttonType != ButtonType::Currency) return;
  UIManager* ui = UIManager::instance.get();
  if (callString == "IncreaseCurA") {
    if (!ui) return;  // packs pay only while the hub interface exists
    SavableManager::SetCurrencyA(CurrencySum::Add(SavableManager::CurrencyA(), CurrencyGain()));
    // The new balance is already stored above, so the call passes zero for both amounts.
    ui->UpdateRessources(0, 0);
  } else if (callString == "IncreaseCurC") {
    if (!ui) return;
    SavableManager::SetCurrencyC(SavableManager::CurrencyC() + static_cast<float>(talentBasePrice));
    ui->UpdateRessources(0, 0);
  } else if (callString == "ShipRefresh") {
    if (TreeConverter::instance) TreeConverter::instance->LoadTree();
    // Comes after the tree is loaded, so the buttons are rebuilt from the reloaded state.
    if (SpaceShipManager::instance) SpaceShipManager::instance->ReloadTurretsButton();
  } else if (callString == "CorvetteRefresh") {
    if (TreeConverter::instance) TreeConverter::instance->LoadTree();
    if (SpaceShipManager* ships = SpaceShipManager::instance.get()) {
      ships->SelectCorvette("Attack", SavableManager::CorvetteAttackModelNumber(), false);
      ships->SelectCorvette("Repair", SavableManager::CorvetteRepairModelNumber(), false);
    }
  } else if (callString == "EliteListRefresh") {
    WorldGenManager::UpdateBoolListForElites();
  } else if (callString == "DronesQuantity") {
    DronesQuantity();
  } else if (callString == "SkinUpdate") {
    if (TreeConverter::instance) TreeConverter::instance->UpdateCollectionBonus();
  } else if (callString == "BonusLife") {
    SavableManager::SetBonusLifeAmount(CurrencySum::Add(SavableManager::BonusLifeAmount(), 1));
  } else if (callString == "BonusClover") {
    SavableManager::SetBonusClover(true);
  }
  // "WeaponUnlock" and any other call do nothing.
}

// Adds drones to match a raised quantity. The tree is loaded before dronesQuantity is read, and
// the list sizes are taken before any drone is created, so the choice rests on the fleet as it
// stood.
void ButtonParameter::DronesQuantity() {
  TreeConverter* statistics = TreeConverter::instance.get();
  if (statistics) statistics->LoadTree();
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  if (statistics && ships) {
    const int q = statistics->dronesQuantity;
    const size_t attack = ships->droneAttackList.size();
    const size_t repair = ships->droneShieldList.size();
    // A quantity of 2 creates one drone of each type whatever the lists hold.
    if (q == 2) {
      ships->CreateDroneType("Attack");
      ships->CreateDroneType("Shield");
    } else if (attack >= repair) {
      // With one attack and one repair drone, a quantity of 3 adds an attack drone, while 12 adds
      // one of each type. With both lists empty nothing is created.
      if (attack == 0 && repair == 0) {
        // no drone
      } else if (q == 12) {
        ships->CreateDroneType("Attack");
        ships->CreateDroneType("Shield");
      } else {
        ships->CreateDroneType("Attack");
      }
    } else {
      // Fewer attack drones than repair drones: the new place goes to an attack drone.
      ships->CreateDroneType("Attack");
    }
  }
  // Runs even when the statistics or the ships are absent, as it depends only on the interface.
  if (UIManager::instance) UIManager::instance->OpenCorvPanel();
}
