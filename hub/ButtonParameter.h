// One entry of the hub's catalogue: a talent, weapon talent, elite, consumable, skin or
// currency pack, with its level, its price and what happens when it goes up a level.
#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/OrderedMap.h"
#include "platform/Ref.h"

// Talent entries live in the talent string, Color entries (colours and skins) in the colour
// string; Consumable and Currency entries are in neither.
enum class ButtonType { Talent = 0, Consumable = 1, Color = 2, Currency = 3 };

class ButtonParameter : public Component {
  GAME_COMPONENT(ButtonParameter)
public:
  // Every registered entry by code, in registration order. The run launch clears it; an
  // entry whose object is gone stays until then (walks skip it) and is replaced in place by
  // the next entry registered under its code. Emptied with the engine.
  static OrderedMap<std::string, Ref<ButtonParameter>> globalTalentDictionnary;

  // The code: 4 characters for a Talent, 6 for a Color.
  std::string talentName;
  ButtonType buttonType = ButtonType::Talent;
  // Shown locked while at level 0.
  bool needUnlock = false;
  // 10 selects the steep price curve; 3 and 5 select gauge shapes.
  int talentMaxLevel = 0;
  // Price at level 0; a currency pack's amount.
  int talentBasePrice = 0;
  // Run after each level-up (SpecialCallLevelUp).
  std::string specialCallString;
  // Nothing reads it.
  std::string specialNameDisplay;
  int talentCurrentLevel = 0;
  // Stored by SetTalentPrice; nothing reads it.
  int talentPrice = 0;
  // The icon loot and reward displays show.
  std::string storedSprite;

  // BasicTalents, then AddToGlobalDictionnary.
  void Awake() override;

  const std::string& TalentName() const { return talentName; }
  void SetTalentName(const std::string&) {}
  int TalentMaxLevel() const { return talentMaxLevel; }
  void SetTalentMaxLevel(int) {}
  int TalentLevel() const { return talentCurrentLevel; }
  // Held to 0..talentMaxLevel; above the maximum prints "Level set too high for : <code>".
  void SetTalentLevel(int value);
  // The price of the next level: the base price for consumables and currency packs, else
  // base x 1.8 (maximum 10) or x 1.15 per level in single precision, to the nearest ten
  // (halves to even), held to the int range.
  int TalentPrice() const;
  void SetTalentPrice(int value) { talentPrice = value; }

  // The nine entries a new player owns ("EL00", "EL01", "EL02", "EL04", "EL05", "AUTO",
  // "TURR", "DRSK01", "SHSK01") go from level 0 to 1.
  void BasicTalents();
  // Registers under the code unless a live entry holds it.
  void AddToGlobalDictionnary();
  // One level up below the maximum; at the maximum a diagnostic (none for currency packs).
  void TalentLevelUp();
  // What a currency pack pays: for "IncreaseCurA" the base x 1.2 per player level above 1,
  // to the nearest whole number (halves to even); otherwise the base.
  int CurrencyGain() const;
  // The entry's effect after a level-up, by call name.
  void SpecialCallLevelUp(const std::string& callString);

  // Whether `code` is one of the nine entries a new player owns.
  static bool StartsAtLevelOne(const std::string& code);
  // The live entry registered under `code`, or null.
  static ButtonParameter* Find(const std::string& code);
  // Whether the catalogue has at least one live entry.
  static bool AnyRegistered();

private:
  void DronesQuantity();
};
