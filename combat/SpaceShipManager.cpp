/*
 * Builds the player's ship, turrets and drones from the saved choices, and writes later choices
 * back to the save. The ship comes first, because turrets hang on its child objects and new drones
 * copy its rotation. Turrets are never edited in place when the loadout changes: the old ones are
 * dropped and new ones mounted from the saved weapon names. Drones live in two lists, one for each
 * kind, which share a single limit taken from TreeConverter. Model numbers are checked against
 * their lists before they are used as indexes.
 */
#include "combat/SpaceShipManager.h"

#include "combat/Drone_Stat.h"
#include "combat/Player_Stat.h"
#include "combat/TurretScript.h"
#include "combat/TurretsLocation.h"
#include "core/Calc_Helper.h"
#include "core/MeshManager.h"
#include "core/SavableManager.h"
#include "core/ShadowFollowScript.h"
#include "core/StorageManager.h"
#include "core/TreeConverter.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/Operations.h"
#include "platform/Quaternion.h"
#include "platform/Random.h"
#include "platform/Singleton.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/SpriteRenderer.h"
#include "run/WorldGenManager.h"

// Available to the scene's bindings.
GAME_OPERATION(SpaceShipManager, EmptyCorvetteLists);

namespace {

// A null or childless object gives null, so calls can be nested to walk down several levels
// without a test at each one.
GameObject* FirstChild(GameObject* object) {
  return object && object->childCount() > 0 ? object->GetChild(0) : nullptr;
}

// The weapon name the save holds for a turret, or "" when the save has no such entry.
std::string SavedWeapon(int index) {
  const std::vector<std::string>* weapons = SavableManager::TypeOfWeapon();
  if (!weapons || index < 0 || static_cast<size_t>(index) >= weapons->size()) return std::string();
  return (*weapons)[static_cast<size_t>(index)];
}

}  // namespace

void SpaceShipManager::Awake() { ClaimSingleton(instance, this); }

// --- the ship -----------------------------------------------------------------------

void SpaceShipManager::InitSpaceShipLoad(bool idleScene) {
  SelectSpaceShip(SavableManager::SpaceshipModelNumber(), idleScene);
  // Both kinds wear the attack drones' skin: the armory always sets the two together.
  SelectCorvette("Attack", SavableManager::CorvetteAttackModelNumber(), true);
  // The attack number is read again after the call above has stored its checked value, and this
  // call saves it as the repair number as well.
  SelectCorvette("Repair", SavableManager::CorvetteAttackModelNumber(), true);
  // With `firstLoad` true the calls above only store the two meshes; the drones made here are
  // dressed from them, so the skins must be chosen first.
  CreateAllDrones();
}

void SpaceShipManager::SelectSpaceShip(int spaceshipNB, bool idleScene) {
  const int hull = CheckedHullNumber(spaceshipNB);
  if (hull < 0) return;
  CreateSpaceShip(hull, idleScene);
  // The reset also puts turretCounter back to 0. CreateTurrets relies on that, since the counter
  // picks the saved weapon of each new turret.
  ResetTurrets(false);
  CreateTurrets();
  // The checked number is saved, not the requested one: asking for hull 7 out of 5 stores 0, so
  // the next load starts from a valid number.
  SavableManager::SetSpaceshipModelNumber(hull);
}

int SpaceShipManager::CheckedHullNumber(int spaceshipNB) const {
  if (spaceShipInformationsList.empty()) {
    Log::Error("No hull model in the ship manager: no ship is built");
    return -1;
  }
  if (spaceshipNB < 0 || static_cast<size_t>(spaceshipNB) >= spaceShipInformationsList.size()) {
    Log::Warn("Ship model ", spaceshipNB, " is not among the ", spaceShipInformationsList.size(),
              " hull models: hull 0 is used");
    return 0;
  }
  return spaceshipNB;
}

void SpaceShipManager::CreateSpaceShip(int spaceshipNB, bool idleScene) {
  // Callers may come here directly, so the number is checked here too; one that SelectSpaceShip
  // has already checked passes unchanged.
  const int hullNumber = CheckedHullNumber(spaceshipNB);
  if (hullNumber < 0) return;

  Player_Stat* ship = spaceShipInstance.get();
  // An existing ship is kept and only gets new looks below, so references to it stay valid across
  // a hull change. The template and the "Idle" trigger matter only for the first build.
  if (!ship) {
    Player_Stat* model = spaceShip.get();
    if (!model) {
      Log::Error("No player ship template in the ship manager");
      return;
    }
    ship = Instantiate(model->gameObject())->GetComponent<Player_Stat>();
    spaceShipInstance = ship;
    if (idleScene)
      if (Animator* anim = ship->GetComponent<Animator>()) anim->SetTrigger("Idle");
  }

  spaceShipMeshGO = FirstChild(ship->gameObject());
  GameObject* hull = spaceShipInformationsList[static_cast<size_t>(hullNumber)].get();
  TurretsLocation* location = hull ? hull->GetComponent<TurretsLocation>() : nullptr;
  // Leaving here keeps the mesh, turret positions, trails and place the ship had before the call.
  if (!location) {
    Log::Error("Hull model ", hullNumber, " has no TurretsLocation");
    return;
  }
  MeshFilter* hullFilter = hull->GetComponent<MeshFilter>();
  std::shared_ptr<Mesh> hullMesh = hullFilter ? hullFilter->sharedMesh() : nullptr;

  // The hull model is only a source of data: its mesh, positions and shadow are handed to the
  // ship's own components, and the model itself is not instantiated.
  if (MeshFilter* filter = ship->playerMeshFilter.get()) filter->SetSharedMesh(hullMesh);
  if (TurretsLocation* own = ship->playerTurretLocation.get()) own->turretsLocations = location->turretsLocations;
  if (SpriteRenderer* shadow = ship->playerShadowRenderer.get()) shadow->SetSprite(location->shadowModel);

  if (GameObject* meshObject = spaceShipMeshGO.get())
    CreateSpaceshipTrails(location->trailsLocations, &meshObject->transform());
  ship->UpdateAuraShapes(hullMesh);

  if (TreeConverter* tc = TreeConverter::instance.get())
    tc->UpdateShipMultipliers(location->shipAtkMultiplier, location->shipDefMultiplier, location->shipSpecMultiplier);
  else
    Log::Warn("No TreeConverter: the hull's multipliers are not applied");

  const Vector3 start(idleScene ? 0.0f : kRunStartX, 0, 0);
  ship->transform().SetPosition(start);
  // The body is placed along with the transform, so that physics and display start from the same
  // point.
  if (Rigidbody2D* body = ship->selfrb2d.get()) body->SetPosition(Vector2(start.x, start.y));
}

void SpaceShipManager::CreateSpaceshipTrails(const std::vector<Vector3>& trailCoords,
                                             Transform* SpaceshipInstanceModelTransform) {
  // Trails of the former hull go first; otherwise each change of hull would add another set on top
  // of the old one.
  for (const Ref<GameObject>& trail : currentTrails)
    if (GameObject* old = trail.get()) StorageManager::NewDestroy(old, 0);
  currentTrails.clear();
  GameObject* model = trailToAttach.get();
  if (!model) {
    if (!trailCoords.empty()) Log::Warn("No trail template in the ship manager");
    return;
  }
  for (const Vector3& coord : trailCoords) {
    GameObject* trail = Instantiate(model);
    currentTrails.push_back(trail);
    trail->transform().SetParent(SpaceshipInstanceModelTransform);
    // The coordinates are relative to the mesh object, so position and rotation are set after the
    // parent.
    trail->transform().SetLocalPosition(coord);
    trail->transform().SetLocalRotation(Quaternion::identity());
  }
}

// --- turrets ------------------------------------------------------------------------

std::vector<int> SpaceShipManager::TurretSlots(int amountOfTurret) {
  // The values are indexes into turretsLocations. Slot 4 is the one used for a single turret, and
  // it joins the pair 0 and 1 when there are three.
  switch (amountOfTurret) {
    case 2: return {0, 1};
    case 3: return {0, 1, 4};
    case 4: return {0, 1, 2, 3};
    case 5: return {0, 1, 2, 3, 4};
    case 6: return {0, 1, 2, 3, 4, 5};
    default: return {4};
  }
}

void SpaceShipManager::ResetTurrets(bool isNewShip) {
  // Without a ship the list and the counter are left alone as well.
  if (!spaceShipInstance) return;
  // For a new ship the turrets are only forgotten, and their objects are not touched.
  if (!isNewShip) {
    GameObject* away = WorldGenManager::TMPObjects();
    for (const Ref<TurretScript>& turret : turretList) {
      // A turret already destroyed elsewhere leaves an empty reference in the list, which has
      // nothing to detach.
      if (!turret) continue;
      GameObject* object = turret->gameObject();
      // Off the carrier at once, so the new turrets' indexes among its children start at 0.
      object->SetParent(away);
      // Off at once too: the old weapons let go of what they own (the gravity well's count)
      // before the new turrets set theirs up.
      object->SetActive(false);
      Destroy(object);
    }
  }
  turretList.clear();
  turrets = nullptr;
  turretCounter = 0;
}

void SpaceShipManager::CreateTurrets() {
  Player_Stat* ship = spaceShipInstance.get();
  // The carrier is two levels down, the first child of the ship's first child. The child order in
  // the template therefore matters.
  GameObject* carrier = ship ? FirstChild(FirstChild(ship->gameObject())) : nullptr;
  if (!carrier) {
    Log::Error("The ship has no turret carrier: no turret is mounted");
    return;
  }
  turrets = carrier;
  // The name is only a check on that order: a mismatch is logged and the turrets are still mounted
  // on the object found.
  if (carrier->name() != kTurretsName) Log::Warn("L'enfant (1) du SpaceShip Instance n'est pas le gameobject Turrets ");
  TreeConverter* tc = TreeConverter::instance.get();
  if (!tc) Log::Warn("No TreeConverter: one turret is mounted");
  // Without a TreeConverter the count of 1 leads to slot 4 alone.
  TurretCreation(tc ? tc->amountOfTurrets : 1);
}

void SpaceShipManager::TurretCreation(int amountOfTurret) {
  for (int slot : TurretSlots(amountOfTurret)) InstantiateTurret(slot);
}

TurretScript* SpaceShipManager::InstantiateTurret(int turretNumber) {
  TurretScript* model = turretModel.get();
  GameObject* carrier = turrets.get();
  if (!model || !carrier) {
    Log::Error("No turret template or no turret carrier: turret not mounted");
    return nullptr;
  }
  GameObject* object = Instantiate(model->gameObject());
  object->SetParent(carrier, false);
  Vector3 at;
  // Positions are read from the carrier's component, not from the hull model, so it must hold the
  // current hull's list before any turret is mounted.
  const TurretsLocation* location = carrier->GetComponent<TurretsLocation>();
  if (location && turretNumber >= 0 && static_cast<size_t>(turretNumber) < location->turretsLocations.size())
    at = location->turretsLocations[static_cast<size_t>(turretNumber)];
  else
    Log::Warn("The hull has no turret position for slot ", turretNumber);
  // A slot without a position is still mounted, with the default vector. The position is set after
  // the parent because it is local to the carrier.
  object->transform().SetLocalPosition(at);
  object->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));

  TurretScript* turret = object->GetComponent<TurretScript>();
  turretList.push_back(turret);
  turretCounter += 1;
  // The saved weapon follows the mounting order, not the slot. With three turrets in slots 0, 1
  // and 4, the last one brings the counter to 3 and takes the saved entry 2.
  TurretSkinUpdate(turret, SavedWeapon(turretCounter - 1));
  return turret;
}

void SpaceShipManager::TurretSkinUpdate(TurretScript* turret, const std::string& nameOfTurret) {
  if (!turret) return;
  const int weapon = Calc_Helper::GetWeaponNumber(nameOfTurret);
  // The cast turns a negative number into a huge one, so this single test rejects both ends of the
  // range. The turret then keeps the mesh of its template.
  if (static_cast<size_t>(weapon) >= turretMeshList.size()) {
    Log::Warn("No turret mesh for weapon ", weapon);
    return;
  }
  if (MeshFilter* filter = turret->GetComponentInChildren<MeshFilter>(true))
    filter->SetSharedMesh(turretMeshList[static_cast<size_t>(weapon)]);
}

void SpaceShipManager::ReloadTurretsButton() {
  // A full rebuild picks up both the weapon names now in the save and the present number of
  // turrets.
  ResetTurrets(false);
  CreateTurrets();
}

// --- drones -------------------------------------------------------------------------

int SpaceShipManager::CheckedModelNumber(int number, size_t listSize, const char* what) {
  if (number >= 0 && static_cast<size_t>(number) < listSize) return number;
  // An empty list returns 0 without a message, and 0 is no valid index there. Callers have to test
  // for an empty list before indexing.
  if (listSize > 0) Log::Warn("The ", what, " number ", number, " is not among the ", listSize, ": 0 is used");
  return 0;
}

void SpaceShipManager::SelectCorvette(const std::string& corvetteName, int corvetteModelNB, bool firstLoad) {
  const int skin = CheckedModelNumber(corvetteModelNB, dronesSkinList.size(), "drone skin");
  std::shared_ptr<Mesh> mesh = dronesSkinList.empty() ? nullptr : dronesSkinList[static_cast<size_t>(skin)];
  if (corvetteName == "Attack") {
    attackSkin = mesh;
    SavableManager::SetCorvetteAttackModelNumber(skin);
  } else if (corvetteName == "Repair") {
    repairSkin = mesh;
    SavableManager::SetCorvetteRepairModelNumber(skin);
  } else {
    Log::Warn("No drone name associated with ", corvetteName);
    return;
  }
  // On first load the drones do not exist yet, and AddDrone will use the stored mesh.
  if (firstLoad) return;
  // Both lists are redrawn whichever kind was named. Each keeps its own stored mesh and palette,
  // while the shadow follows the number just chosen.
  for (const Ref<GameObject>& drone : droneAttackList) {
    DressDrone(drone.get(), attackSkin, colorForAttackCorvettes);
    ShadeDrone(drone.get(), skin);
  }
  for (const Ref<GameObject>& drone : droneShieldList) {
    DressDrone(drone.get(), repairSkin, colorForRepairCorvettes);
    ShadeDrone(drone.get(), skin);
  }
}

void SpaceShipManager::DressDrone(GameObject* drone, const std::shared_ptr<Mesh>& skin,
                                  const std::vector<Vector2>& palette) {
  GameObject* hull = FirstChild(drone);
  MeshFilter* filter = hull ? hull->GetComponent<MeshFilter>() : nullptr;
  // With no skin the drone keeps the mesh and colours of its template.
  if (!filter || !skin) return;
  filter->SetSharedMesh(skin);
  // The recolouring is given the filter rather than the mesh, so the new mesh has to be in place
  // before this call.
  MeshManager::AssignNewMesh(filter, palette);
}

void SpaceShipManager::ShadeDrone(GameObject* drone, int shadowNumber) const {
  ShadowFollowScript* shadow = drone ? drone->GetComponentInChildren<ShadowFollowScript>(true) : nullptr;
  if (!shadow || dronesShadowList.empty()) return;
  // The shadow list has its own length and is checked separately: skin 6 with only 4 shadows shows
  // shadow 0.
  const int number = CheckedModelNumber(shadowNumber, dronesShadowList.size(), "drone shadow");
  if (SpriteRenderer* sprite = shadow->GetComponent<SpriteRenderer>())
    sprite->SetSprite(dronesShadowList[static_cast<size_t>(number)]);
}

int SpaceShipManager::DroneQuantity() const {
  if (TreeConverter* tc = TreeConverter::instance.get()) return tc->dronesQuantity;
  Log::Warn("No TreeConverter: no drone is allowed");
  return 0;
}

void SpaceShipManager::CreateAllDrones() {
  // A run that ended inside the beam's window must not leave the new scene's gauge stopped.
  Drone_Stat::ResetSpecialMove();
  // The lists are only forgotten here; EmptyCorvetteLists is the method that destroys the drones
  // in them.
  droneAttackList.clear();
  droneShieldList.clear();
  const int allowed = DroneQuantity();
  const int savedAttack = SavableManager::NumberCorvetteAttack();
  const int savedRepair = SavableManager::NumberCorvetteRepair();
  // Both kinds share the fleet's places: the attack drones take theirs first.
  const int places = Mathf::Max(allowed, 0);
  // With 5 places and 4 attack and 3 repair drones saved, 4 attack drones are built and 1 repair
  // drone gets the place left over.
  const int attack = Mathf::Clamp(savedAttack, 0, places);
  const int repair = Mathf::Clamp(savedRepair, 0, places - attack);
  if (attack != savedAttack || repair != savedRepair)
    Log::Warn("Saved drone counts ", savedAttack, " and ", savedRepair, " held to ", attack, " and ", repair,
              " (at most ", places, " drones)");
  // The reduced counts apply to the drones built now; the saved counts are not rewritten here.
  for (int i = 0; i < attack; ++i) AddDrone(true);
  for (int i = 0; i < repair; ++i) AddDrone(false);
}

GameObject* SpaceShipManager::AddDrone(bool attack) {
  std::vector<Ref<GameObject>>& list = attack ? droneAttackList : droneShieldList;
  GameObject* drone = InstantiateSingleDrone(attack ? corvetteAttack.get() : corvetteRepair.get(),
                                             attack ? kAttackDroneX : kRepairDroneX, attack ? attackSkin : repairSkin,
                                             attack ? colorForAttackCorvettes : colorForRepairCorvettes);
  if (!drone) return nullptr;
  // The index is the size before the drone is added, so it equals the drone's place within its own
  // kind. Removal takes the last entry, which keeps the indexes free of gaps.
  if (Drone_Stat* stat = drone->GetComponent<Drone_Stat>()) stat->droneIndex = static_cast<int>(list.size());
  list.push_back(drone);
  return drone;
}

GameObject* SpaceShipManager::InstantiateSingleDrone(GameObject* droneTemplate, float x,
                                                     const std::shared_ptr<Mesh>& skin,
                                                     const std::vector<Vector2>& palette) {
  if (!droneTemplate) {
    Log::Error("No drone template in the ship manager");
    return nullptr;
  }
  const int y = Random::Range(-5, 5);
  const Player_Stat* ship = spaceShipInstance.get();
  const Quaternion rotation = ship ? ship->transform().rotation() : Quaternion::identity();
  GameObject* drone = Instantiate(droneTemplate, Vector3(x, static_cast<float>(y), 0), rotation,
                                  WorldGenManager::TMPObjects());
  DressDrone(drone, skin, palette);
  // Both kinds take their shadow from the attack number, in line with the shared skin chosen at
  // load.
  ShadeDrone(drone, SavableManager::CorvetteAttackModelNumber());
  return drone;
}

void SpaceShipManager::CreateDroneType(const std::string& droneType) {
  const bool attack = droneType == "Attack";
  // The support drones are called "Shield" here and in DeleteDroneType but "Repair" in
  // SelectCorvette, and the names are not interchangeable.
  if (!attack && droneType != "Shield") {
    Log::Warn("No drone kind named ", droneType);
    return;
  }
  const int allowed = DroneQuantity();
  const int a = static_cast<int>(droneAttackList.size());
  const int r = static_cast<int>(droneShieldList.size());
  if ((attack ? a : r) >= allowed) return;
  // This is worked out before the new drone changes the sizes. With 6 allowed and 4 attack and 2
  // repair drones, adding an attack drone ends at 5 and 1. A full fleet whose chosen kind is below
  // the limit must hold at least one drone of the other kind to give up.
  const bool fleetFull = a + r == allowed;
  AddDrone(attack);
  if (attack)
    SavableManager::SetNumberCorvetteAttack(static_cast<int>(droneAttackList.size()));
  else
    SavableManager::SetNumberCorvetteRepair(static_cast<int>(droneShieldList.size()));
  if (fleetFull) DeleteDroneType(attack ? "Shield" : "Attack");
}

void SpaceShipManager::DeleteDroneType(const std::string& droneType) {
  const bool attack = droneType == "Attack";
  if (!attack && droneType != "Shield") return;
  std::vector<Ref<GameObject>>& list = attack ? droneAttackList : droneShieldList;
  if (list.empty()) return;
  // The object may already be gone; its entry is still removed, so the saved count matches the
  // list.
  if (GameObject* last = list.back().get()) Destroy(last);
  list.pop_back();
  if (attack)
    SavableManager::SetNumberCorvetteAttack(static_cast<int>(list.size()));
  else
    SavableManager::SetNumberCorvetteRepair(static_cast<int>(list.size()));
}

void SpaceShipManager::EmptyCorvetteLists() {
  for (auto* list : {&droneAttackList, &droneShieldList}) {
    // Unlike DeleteDroneType, this leaves the saved counts alone, so a later CreateAllDrones can
    // rebuild the fleet from them.
    for (const Ref<GameObject>& drone : *list)
      if (GameObject* object = drone.get()) Destroy(object);
    list->clear();
  }
}

void SpaceShipManager::ReplaceCorvette() {
  for (auto* list : {&droneAttackList, &droneShieldList})
    for (const Ref<GameObject>& drone : *list)
      if (Drone_Stat* stat = drone ? drone->GetComponent<Drone_Stat>() : nullptr) stat->ReplaceDrone();
}
