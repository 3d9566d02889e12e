// The player's ship as authored content: the ship manager's template with its lists and
// drone formation tables, the ship with its speed trail, the hull models, the turret, the two
// drone kinds with their exhaust, the engine trail, the shield impact, and the scenes'
// "EnergyShieldList" holder.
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
// Children: the ship's speed trail and each drone's exhaust, which turns with it. The trail
// shows while its speed measure (20 x the distance of one physics step) is above
// kSpeedTrailThreshold, stretched with it up to 3: the ship's cruise of 2 units a second is
// 0.8, a boost 3; standing in the hub or slowed by an aim it hides.
inline constexpr const char kSpeedTrail[] = "SpeedTrail";
inline constexpr const char kSpeedTrailSprite[] = "SpeedTrailSprite";
inline constexpr float kSpeedTrailThreshold = 0.5f;
inline constexpr const char kDroneExhaust[] = "DroneExhaust";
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
