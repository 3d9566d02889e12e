/*
 * Turns talent levels into statistics and runs the temporary bonuses granted by elites. LoadTree
 * cuts the saved string into records and passes each to LoadTalents, which finds the code in a
 * rule table and lets that rule write the fields. The hull and collection multipliers are computed
 * separately, from collectionBonus and the caller's factors. Each timed bonus is a named task that
 * sets its state, waits for a time based on eliteTimerBonus and then restores the state, so
 * stopping a task early leaves that restoring to whoever stopped it.
 */
#include "core/TreeConverter.h"

#include <array>
#include <string_view>

#include "combat/Drone_Stat.h"
#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/CameraScript.h"
#include "core/SavableManager.h"
#include "core/StorageManager.h"
#include "core/TalentTables.h"
#include "hub/TalentOrganiser.h"
#include "platform/Log.h"
#include "platform/Numerics.h"
#include "platform/Singleton.h"
#include "platform/Transform.h"
#include "run/ArcadeGameManager.h"

namespace {

// A record is four characters of code followed by two digits of level: "AUTO05" is code "AUTO" at
// level 5.
constexpr int kRecordLength = 6;
constexpr int kCodeLength = 4;

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
float Rounded(float value) { return static_cast<float>(Numerics::RoundHalfEven(value)); }

// What one talent code sets from its level L (0 or more).
struct TalentRule {
  std::string_view code;
  // A plain function pointer, so a rule can capture nothing and works only through `t` and `L`.
  void (*apply)(TreeConverter& t, int L);
};

const std::array<TalentRule, 19>& Rules() {
  using TT = TreeConverter;
  // Keep the array size equal to the number of rules: too many fail to compile, while too few
  // leave trailing entries with an empty code and a null function. Rules calling Geometric with L
  // give the base at level 0, so "MAXH" is 2000 there and 2278 at level 1. "ENSH" uses L - 1,
  // because its level 0 is a fixed 9999: level 1 gives 10 and level 2 gives 9.76.
  static const std::array<TalentRule, 19> rules = {{
      {"AUTO", [](TT& t, int L) { t.autoCanonDMG = TT::TalentLevelUp(true, L, 6, 1.21f); }},
      {"PLSM",
       [](TT& t, int L) {
         // The rate is the same at every level; only the damage grows, from 25 at level 1 to about
         // 37.5 at level 3.
         t.plasmaRATE = 0.15f;
         t.plasmaDMG = TT::TalentLevelUp(true, L, 25, 1.225f);
       }},
      {"LASE",
       [](TT& t, int L) {
         t.laserINTENSITY = 1;
         t.laserDMG = TT::TalentLevelUp(true, L, 2, 1.21f);
       }},
      {"MISS",
       [](TT& t, int L) {
         t.missileAOE = 1.5f;
         t.missileDMG = TT::TalentLevelUp(true, L, 5, 1.215f);
       }},
      {"GRAV",
       [](TT& t, int L) {
         t.gravityAOE = 3.5f;
         // Each level takes 0.03 off, so level 10 gives 1.07.
         t.gravityCOOLDOWN = 1.37f - 0.03f * static_cast<float>(L);
       }},
      {"CLUS",
       [](TT& t, int L) {
         t.clusterDIVISION = 5;
         t.clusterDMG = TT::TalentLevelUp(true, L, 50, 1.21f);
       }},
      {"LINK",
       [](TT& t, int L) {
         t.linkerDMG = 0.001f * static_cast<float>(L);
         // The integer division comes before the conversion, so the number rises every second
         // level: 4 and 5 both give 2.
         t.linkerNUMBER = static_cast<float>(L / 2);
       }},
      {"GAMM", [](TT& t, int L) { t.gammaRayDMG = TT::TalentLevelUp(true, L, 15, 1.21f); }},
      {"TURR", [](TT& t, int L) { t.TalentPerLevelInt(L, TalentTables::kTurrets, t.amountOfTurrets); }},
      {"CRIT", [](TT& t, int L) { t.criticalRate = L == 0 ? 0.0f : 3.0f + 0.4f * static_cast<float>(L); }},
      {"MAXH",
       [](TT& t, int L) { t.shipMaxHealth = Numerics::RoundHalfEven(TalentTables::Geometric(2000, 1.139f, L)); }},
      {"GLOB", [](TT& t, int L) { t.healthGlobeRegen = Rounded(TalentTables::Geometric(125, 1.151f, L)); }},
      {"ENSH", [](TT& t, int L) { t.energyShieldCD = L == 0 ? 9999.0f : TalentTables::Geometric(10, 0.976f, L - 1); }},
      {"SPEC", [](TT& t, int L) { t.specialReload = 60.0f - static_cast<float>(L); }},
      {"DRQT", [](TT& t, int L) { t.TalentPerLevelInt(L, TalentTables::kDrones, t.dronesQuantity); }},
      {"DRAT",
       [](TT& t, int L) { t.attackDronesPower = Numerics::RoundHalfEven(TalentTables::Geometric(8, 1.148f, L)); }},
      {"DRPR", [](TT& t, int L) { t.protectionDronesPower = TalentTables::Geometric(5, 0.948f, L); }},
      {"ELIT", [](TT& t, int L) { t.TalentPerLevelFloat(L, TalentTables::kEliteDensity, t.eliteDensity); }},
      {"ELTI", [](TT& t, int L) { t.eliteTimerBonus = 10.0f + 0.2f * static_cast<float>(L); }},
  }};
  return rules;
}

// Looked up afresh at each use and null when there is no manager or no ship, so every caller has
// to test the result.
Player_Stat* PlayerShip() {
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  return ships ? ships->spaceShipInstance.get() : nullptr;
}

}  // namespace

void TreeConverter::Awake() {
  if (ClaimSingleton(instance, this) && !gameObject()->parent()) DontDestroyOnLoad(gameObject());
}

// --- talents ---------------------------------------------------------------------

void TreeConverter::LoadTree() {
  Log::Info("Tree Loaded");
  const std::string talents = SavableManager::StringTalentTree();
  // Integer division leaves out a partial record: 14 characters give 2 records, and an empty
  // string gives none.
  const size_t records = talents.size() / kRecordLength;
  for (size_t i = 0; i < records; ++i) {
    const std::string record = talents.substr(i * kRecordLength, kRecordLength);
    const std::string code = record.substr(0, kCodeLength);
    int level = 0;
    // The catalogue's one level rule: exactly two ASCII digits.
    if (!TalentOrganiser::ParseLevel(record.substr(kCodeLength, 2), level)) {
      Log::Warn("Talent record skipped, its level is not two digits: ", record);
      continue;
    }
    LoadTalents(code, level);
  }
}

void TreeConverter::LoadTalents(const std::string& talentName, int talentLevel) {
  // Set before any check, so that the warnings here and in the table look-ups name the right
  // talent.
  currentTalentName = talentName;
  // Refusing negative levels here is what lets the rules count on L being 0 or more.
  if (talentLevel < 0) {
    Log::Warn("Talent level below 0 refused for ", talentName, ": ", talentLevel);
    return;
  }
  for (const TalentRule& rule : Rules()) {
    if (rule.code == talentName) {
      rule.apply(*this, talentLevel);
      return;
    }
  }
}

void TreeConverter::TalentPerLevelInt(int treeLevel, std::span<const int> array, int& field) {
  // An empty table leaves the field as it was, since front() and back() need at least one element.
  // The float version calls neither and needs no such test.
  if (array.empty()) return;
  // The sign is tested before the cast to size_t, which would turn -1 into a huge number and pass
  // it off as a level beyond the end.
  if (treeLevel < 0) {
    Log::Warn("A talent level below 0 was requested. TALENT :", currentTalentName);
    field = array.front();
  } else if (static_cast<size_t>(treeLevel) >= array.size()) {
    Log::Warn("An array is too short regarding level requested. TALENT :", currentTalentName);
    // "TURR" at level 8 gives 6, the last entry.
    field = array.back();
  } else {
    field = array[static_cast<size_t>(treeLevel)];
  }
}

void TreeConverter::TalentPerLevelFloat(int treeLevel, std::span<const float> array, float& field) {
  if (treeLevel < 0) {
    Log::Warn("A talent level below 0 was requested. TALENT :", currentTalentName);
    field = 0;
  } else if (static_cast<size_t>(treeLevel) >= array.size()) {
    Log::Warn("An array is too short regarding level requested. TALENT :", currentTalentName);
    // "ELIT" has entries for levels 0 to 10, so level 11 gives 0.
    field = 0;
  } else {
    field = array[static_cast<size_t>(treeLevel)];
  }
}

float TreeConverter::TalentLevelUp(bool isLockedLv0, int talentLvl, float baseTalentVal, float multiplierPerLvl) {
  if (!isLockedLv0) return TalentTables::Geometric(baseTalentVal, multiplierPerLvl, talentLvl);
  if (talentLvl == 0) return 1;
  // One step fewer than the level, so level 1 gives the base itself. With base 6 and multiplier
  // 1.21, level 0 gives 1, level 1 gives 6 and level 3 gives about 8.78.
  return TalentTables::Geometric(baseTalentVal, multiplierPerLvl, talentLvl - 1);
}

// --- multipliers -------------------------------------------------------------------

void TreeConverter::UpdateCollectionBonus() { collectionBonus = TalentOrganiser::NumberOfShipUnlocked(); }

void TreeConverter::UpdateShipMultipliers(float atkMult, float defMult, float specMult) {
  baseRateDMG = 2.0f * atkMult;
  baseRateDEF = 2.0f * defMult;
  baseRateSPECIAL = 2.5f * specMult;
  // This reads collectionBonus as it stands, so UpdateCollectionBonus has to run first for a new
  // skin to count.
  UpdateBonusCollectMult();
}

void TreeConverter::UpdateBonusCollectMult() {
  const float owned = static_cast<float>(collectionBonus);
  // Each owned skin adds 0.5% to attack, 0.25% to defence and 1% to drones: 20 skins give 1.1,
  // 1.05 and 1.2.
  collecBonusAtk = 1.0f + owned * 0.5f / 100.0f;
  collecBonusDef = 1.0f + owned * 0.25f / 100.0f;
  collecBonusDrone = 1.0f + owned / 100.0f;
}

// --- elite bonuses -----------------------------------------------------------------

void TreeConverter::EliteBonus(const std::string& bonusType) {
  if (bonusType == "Shield") {
    // The old task is stopped first; left running, it would end the renewed bonus at the old time.
    StopTask(kShieldTask);
    StartTask(kShieldTask, EliteShieldBonus());
  } else if (bonusType == "Damage") {
    StopTask(kDamageTask);
    StartTask(kDamageTask, EliteDamageBonus());
  } else if (bonusType == "Chain") {
    StopTask(kChainTask);
    StartTask(kChainTask, EliteChainBonus());
  } else if (bonusType == "Drone") {
    StopTask(kDroneTask);
    StartTask(kDroneTask, EliteDroneBonus());
  } else if (bonusType == "Bomb") {
    EliteBomb();
  } else if (bonusType == "Heal") {
    if (Player_Stat* ship = PlayerShip())
      ship->CallRoutineFullHealthRegen();
    else
      Log::Warn("Heal bonus: no player ship");
  } else if (bonusType == "Special") {
    if (ArcadeGameManager* run = ArcadeGameManager::instance.get())
      run->CallRoutineFullSpecialRegen();
    else
      Log::Warn("Special bonus: no run controller");
  } else {
    Log::Warn("La string du bouton : ", bonusType, " ne correspond a aucun bonus connu");
  }
}

void TreeConverter::DespawnShield() {
  if (GameObject* shield = newShield.get()) StorageManager::NewDestroy(shield, 0);
}

Task TreeConverter::EliteShieldBonus() {
  // When the bonus is granted again, the stopped task never reached its own clean-up, so its
  // shield is put away here before a new one is spawned.
  DespawnShield();
  ArcadeGameManager* run = ArcadeGameManager::instance.get();
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  GameObject* shieldTemplate = run ? run->eliteShieldObject.get() : nullptr;
  GameObject* shipMesh = ships ? ships->spaceShipMeshGO.get() : nullptr;
  if (shieldTemplate && shipMesh)
    newShield = StorageManager::NewInstantiate(shieldTemplate, shipMesh->transform().position(),
                                               Quaternion::identity(), nullptr);
  else
    Log::Warn("Shield bonus: no shield template or no ship to put it on");
  eliteShieldBonus = true;
  // The shield lasts half as long as the other timed bonuses: with eliteTimerBonus at 12 it ends
  // after 6 seconds.
  co_await WaitSeconds(eliteTimerBonus * 0.5f);
  DespawnShield();
  eliteShieldBonus = false;
}

Task TreeConverter::EliteDamageBonus() {
  if (Player_Stat* ship = PlayerShip()) ship->SpaceshipDamageAura(true);
  enumDamageRunning = true;
  // 1 is the neutral factor, put back after the wait.
  eliteDamageBonus = 2;
  co_await WaitSeconds(eliteTimerBonus);
  enumDamageRunning = false;
  eliteDamageBonus = 1;
  // The ship is looked up again, since the one from before the wait may be gone or replaced.
  if (Player_Stat* ship = PlayerShip()) ship->SpaceshipDamageAura(false);
}

Task TreeConverter::EliteChainBonus() {
  if (Player_Stat* ship = PlayerShip()) ship->SpaceshipChainAura(true);
  enumChainRunning = true;
  co_await WaitSeconds(eliteTimerBonus);
  enumChainRunning = false;
  if (Player_Stat* ship = PlayerShip()) ship->SpaceshipChainAura(false);
}

Task TreeConverter::EliteDroneBonus() {
  enumDroneRunning = true;
  Drone_Stat::BonusAttackCorveit(true);
  co_await WaitSeconds(eliteTimerBonus);
  enumDroneRunning = false;
  Drone_Stat::BonusAttackCorveit(false);
}

void TreeConverter::EliteBomb() {
  // A missing camera or script only skips the animation trigger; the bomb itself needs the
  // template and the ship.
  if (GameObject* camera = GameObject::MainCamera()) {
    if (CameraScript* script = camera->GetComponent<CameraScript>()) script->AnimCallTrigger("ElectroBomb");
  }
  ArcadeGameManager* run = ArcadeGameManager::instance.get();
  GameObject* bombTemplate = run ? run->eliteBombObject.get() : nullptr;
  Player_Stat* ship = PlayerShip();
  if (!bombTemplate || !ship) {
    Log::Warn("Bomb bonus: no bomb template or no player ship");
    return;
  }
  StorageManager::NewInstantiate(bombTemplate, ship->transform().position(), Quaternion::identity(), nullptr);
}

void TreeConverter::ResetEliteBonusRoutines() {
  // Stopped tasks never run the lines after their wait, so the flags and the damage factor are put
  // back by hand below. A new timed bonus that sets a field needs its reset here too.
  StopAllTasks();
  enumDamageRunning = false;
  enumChainRunning = false;
  enumDroneRunning = false;
  eliteShieldBonus = false;
  eliteDamageBonus = 1;
}
