// Builds and holds the player's ship in both scenes from the save: the hull with its turrets,
// trails, shadow and auras, the ship's stat multipliers, the turrets with their weapons'
// meshes, and the companion drones with their shared skin.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "combat/Player_Stat.h"
#include "combat/TurretScript.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

class Mesh;
class Transform;

class SpaceShipManager : public Component {
  GAME_COMPONENT(SpaceShipManager)
public:
  static constexpr const char kTurretsName[] = "Turrets";
  // Where the ship stands once built, in the hub and in a run.
  static constexpr float kRunStartX = -10;
  // Where new drones appear along x (attack, repair); y is drawn from -5 to 4.
  static constexpr float kAttackDroneX = -15;
  static constexpr float kRepairDroneX = -13;

  // The scene's manager; a later copy destroys its own object.
  static inline Ref<SpaceShipManager> instance;
  // True in the hub, false in a run; set by the scene's loader before InitSpaceShipLoad.
  static inline bool isIdle = false;

  // Drone hull meshes and shadow sprites by skin model number.
  std::vector<std::shared_ptr<Mesh>> dronesSkinList;
  std::vector<std::string> dronesShadowList;
  std::shared_ptr<Mesh> attackSkin;
  std::shared_ptr<Mesh> repairSkin;
  // Projectile templates of the turret weapons: normal at the weapon's number, alpha after.
  std::vector<Ref<GameObject>> bulletList;
  Ref<TurretScript> turretModel;
  // Turret meshes by weapon number, "Bolter" 0 to "None" 8.
  std::vector<std::shared_ptr<Mesh>> turretMeshList;
  Ref<Player_Stat> spaceShipInstance;
  // The ship's child 0: shows the hull and carries the trails.
  Ref<GameObject> spaceShipMeshGO;
  // Palette cells of the two drone kinds.
  std::vector<Vector2> colorForAttackCorvettes{Vector2(1, 3), Vector2(0, 0)};
  std::vector<Vector2> colorForRepairCorvettes{Vector2(2, 8), Vector2(0, 0)};
  // The ship's turret carrier, child 0 of child 0, named "Turrets".
  Ref<GameObject> turrets;
  Ref<Player_Stat> spaceShip;
  Ref<GameObject> corvetteAttack;
  Ref<GameObject> corvetteRepair;
  // Drone formation positions in a run and in the hub.
  std::vector<Vector2> DroneAttackPosition;
  std::vector<Vector2> DroneShieldPosition;
  std::vector<Vector2> DroneAttackPositionIdle;
  std::vector<Vector2> DroneShieldPositionIdle;
  // Hull models by ship model number; each has a mesh filter and a TurretsLocation.
  std::vector<Ref<GameObject>> spaceShipInformationsList;
  Ref<GameObject> trailToAttach;
  std::vector<Ref<GameObject>> currentTrails;
  std::vector<Ref<TurretScript>> turretList;
  std::vector<Ref<GameObject>> droneAttackList;
  std::vector<Ref<GameObject>> droneShieldList;
  int turretCounter = 0;
  bool isAlpha = false;

  // Claims `instance`.
  void Awake() override;

  // The scene's ship from the save: hull and turrets, the drone skin, the drones.
  void InitSpaceShipLoad(bool idleScene);
  // Builds (or re-dresses) the ship as hull `spaceshipNB`, rebuilds its turrets and saves the
  // hull number. A number outside the hull list falls back to hull 0 with a diagnostic.
  void SelectSpaceShip(int spaceshipNB, bool idleScene);
  void CreateSpaceShip(int spaceshipNB, bool idleScene);
  void CreateSpaceshipTrails(const std::vector<Vector3>& trailCoords, Transform* SpaceshipInstanceModelTransform);
  // Takes the turrets off the carrier (unless `isNewShip`) and forgets them.
  void ResetTurrets(bool isNewShip);
  void CreateTurrets();
  void TurretCreation(int amountOfTurret);
  TurretScript* InstantiateTurret(int turretNumber);
  void TurretSkinUpdate(TurretScript* turret, const std::string& nameOfTurret);
  void ReloadTurretsButton();

  // Sets the skin of a drone kind ("Attack" or "Repair") and saves its number; unless
  // `firstLoad`, re-skins every drone. A number outside the skin list falls back to 0.
  void SelectCorvette(const std::string& corvetteName, int corvetteModelNB, bool firstLoad);
  // The saved numbers of attack and repair drones, each clamped to 0..dronesQuantity.
  void CreateAllDrones();
  GameObject* InstantiateSingleDrone(GameObject* droneTemplate, float x, const std::shared_ptr<Mesh>& skin,
                                     const std::vector<Vector2>& palette);
  // The armory's add and remove buttons, by kind "Attack" or "Shield". Adding to a full
  // fleet swaps out the last drone of the other kind; a full kind takes no more.
  void CreateDroneType(const std::string& droneType);
  void DeleteDroneType(const std::string& droneType);
  void EmptyCorvetteLists();
  // Every drone back beside the ship.
  void ReplaceCorvette();

  // The turret slots, in creation order, for a number of turrets; any number outside 1..6
  // gives the single slot 4.
  static std::vector<int> TurretSlots(int amountOfTurret);

private:
  // The hull number to build: `spaceshipNB` when the hull list has it, else 0 (logged);
  // -1 when there is no hull at all.
  int CheckedHullNumber(int spaceshipNB) const;
  // The skin or shadow number to use: `number` when the list has it, else 0 (logged).
  static int CheckedModelNumber(int number, size_t listSize, const char* what);
  // The drone's child 0 shows `skin` recoloured with `palette`.
  static void DressDrone(GameObject* drone, const std::shared_ptr<Mesh>& skin, const std::vector<Vector2>& palette);
  void ShadeDrone(GameObject* drone, int shadowNumber) const;
  GameObject* AddDrone(bool attack);
  int DroneQuantity() const;
};
