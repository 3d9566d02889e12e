// The player's ship as authored content: the ship manager's template with its lists and
// drone formation tables, the ship, the hull models, the turret, the two drone kinds, the
// engine trail, the shield impact, and the scenes' "EnergyShieldList" holder.
#pragma once

class GameObject;

namespace ShipContent {

// Template names.
inline constexpr const char kManager[] = "SpaceShipManager";
inline constexpr const char kShip[] = "PlayerSpaceShip";
inline constexpr const char kTurret[] = "Turret";
inline constexpr const char kAttackDrone[] = "CorvetteAttack";
inline constexpr const char kRepairDrone[] = "CorvetteRepair";
inline constexpr const char kTrail[] = "EngineTrail";
inline constexpr const char kShieldImpact[] = "EnergyShieldImpact";
inline constexpr const char kHitExplosion[] = "PlayerHitExplosion";
// Hull model templates are named kHullPrefix followed by their model number.
inline constexpr const char kHullPrefix[] = "Hull_";
// One hull model per ship skin the catalogue sells ("SHSK01".."SHSK20"), one drone model per
// drone skin ("DRSK01".."DRSK08").
inline constexpr int kHullCount = 20;
inline constexpr int kDroneSkinCount = 8;

// Adds the holder of the ship's shield impact ring, "EnergyShieldList", to the scene being
// built. Both "IdleScene" and "ArcadeScene" call it.
GameObject* AddEnergyShieldList();

}  // namespace ShipContent
