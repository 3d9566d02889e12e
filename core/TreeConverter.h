// The talent statistics: turns the save's talent string into the numbers ships, weapons,
// drones and the run read, holds the hull and collection multipliers and runs the elite bonuses.
#pragma once
#include <span>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class TreeConverter : public Component {
  GAME_COMPONENT(TreeConverter)
public:
  // The one kept statistics holder; it survives scene changes.
  static inline Ref<TreeConverter> instance;

  // Task names of the timed elite bonuses.
  static constexpr const char kShieldTask[] = "EliteShieldBonus";
  static constexpr const char kDamageTask[] = "EliteDamageBonus";
  static constexpr const char kChainTask[] = "EliteChainBonus";
  static constexpr const char kDroneTask[] = "EliteDroneBonus";

  // Hull model and skin collection.
  float baseRateDMG = 1;
  float baseRateDEF = 1;
  float baseRateSPECIAL = 1;
  float collecBonusAtk = 0;
  float collecBonusDef = 0;
  float collecBonusDrone = 0;
  float baseRessourceA = 1;
  int collectionBonus = 0;
  // Idle economy figures nothing reads.
  int idleRessourceABonusMultiplier = 1;
  int idleRessourceBBonusMultiplier = 1;
  int idleRessourceBSpawnRate = 1;
  float idleEnemySpawnRate = 1.6f;
  float idleRessourceASpawnRate = 3.2f;
  int idleSpecialChestSpawnRate = 1;
  // Weapons.
  float autoCanonDMG = 0;
  float autoCanonCRIT = 0;
  float plasmaDMG = 0;
  float plasmaRATE = 0;
  float laserDMG = 0;
  float laserINTENSITY = 0;
  float missileDMG = 0;
  float missileAOE = 0;
  float gravityAOE = 0;
  float gravityCOOLDOWN = 0;
  float clusterDMG = 0;
  int clusterDIVISION = 0;
  float linkerDMG = 0;
  float linkerNUMBER = 0;
  float gammaRayDMG = 0;
  float gammaRayDOT = 0;
  // Ship and drones.
  int amountOfTurrets = 0;
  float criticalRate = 0;
  int shipMaxHealth = 0;
  float healthGlobeRegen = 0;
  float energyShieldCD = 0;
  float specialReload = 0;
  int dronesQuantity = 0;
  int attackDronesPower = 0;
  float protectionDronesPower = 0;
  float goldConsumableMultiplier = 1;
  float bonusLifeConsumableMultiplier = 0;
  // Elites.
  float eliteDensity = 1;
  float eliteTimerBonus = 4;
  int eliteDropBonus = 3;
  bool enumDamageRunning = false;
  bool enumChainRunning = false;
  bool enumDroneRunning = false;
  bool eliteShieldBonus = false;
  float eliteDamageBonus = 1;
  bool eliteSpeedBonus = false;
  bool eliteTargetBonus = false;
  Ref<GameObject> newShield;
  // The talent code being applied, named in the diagnostics.
  std::string currentTalentName;

  // Claims `instance` and keeps the holder across scene loads; a second one destroys itself.
  void Awake() override;

  // Applies every 6-character record of the save's talent string; a trailing partial
  // record is ignored, and a record whose level is not two digits is skipped with a
  // diagnostic. Statistics of codes absent from the string keep their values.
  void LoadTree();
  // Applies one talent code at one level; an unknown code changes nothing but
  // currentTalentName, a negative level is refused with a diagnostic.
  void LoadTalents(const std::string& talentName, int talentLevel);
  // collectionBonus = the number of ship skins owned.
  void UpdateCollectionBonus();
  // The hull model's multipliers, then the collection multipliers.
  void UpdateShipMultipliers(float atkMult, float defMult, float specMult);
  void UpdateBonusCollectMult();

  // Grants one elite bonus by name ("Shield", "Damage", "Chain", "Drone", "Bomb", "Heal",
  // "Special"); a timed one granted again while it runs starts over.
  void EliteBonus(const std::string& bonusType);
  bool IsChainRunning() const { return enumChainRunning; }
  // Ends every running elite bonus at once (end of a run).
  void ResetEliteBonusRoutines();

  // Table look-ups by level into `field`. Past the end, with the too-short diagnostic, an
  // integer table gives its last value and a float table 0; a negative level gives the
  // first value of an integer table and 0 for a float table, with a diagnostic.
  void TalentPerLevelInt(int treeLevel, std::span<const int> array, int& field);
  void TalentPerLevelFloat(int treeLevel, std::span<const float> array, float& field);
  // 1 at level 0 when locked at level 0, else base x multiplier^(level-1); unlocked,
  // base x multiplier^level.
  static float TalentLevelUp(bool isLockedLv0, int talentLvl, float baseTalentVal, float multiplierPerLvl);

private:
  Task EliteShieldBonus();
  Task EliteDamageBonus();
  Task EliteChainBonus();
  Task EliteDroneBonus();
  void EliteBomb();
  // Parks the shield object of the shield bonus when it is still out.
  void DespawnShield();
};
