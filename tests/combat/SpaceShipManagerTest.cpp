/*
 * Builds a ship, its turrets and its drones from saved numbers and talent values, then checks the
 * objects that come out. A test writes its inputs into talents and SavableManager, runs Load or
 * one manager call, and reads back the manager's lists. The inputs have to be in place before
 * Load, because the building uses what the record holds at that moment. Frames are stepped where
 * an effect appears later, such as an animator state or a destroyed object. Meshes and sprites are
 * compared by name, so the content has to keep names such as Hull_0 and DroneSkin_2.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/Drone_Stat.h"
#include "combat/ShipTestFixture.h"
#include "combat/TurretScript.h"
#include "combat/TurretsLocation.h"
#include "core/ShadowFollowScript.h"
#include "platform/Operations.h"
#include "platform/animation/Animator.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/SpriteRenderer.h"

namespace {

class SpaceShipManagerTest : public ShipTest {
protected:
  void SetUp() override {
    // The base setup runs first, so that the manager is created in the scene and beside the record
    // that the test will use.
    ShipTest::SetUp();
    manager = Instantiate(Templates::Get(ShipContent::kManager))->GetComponent<SpaceShipManager>();
  }
  // The static flag and the argument carry the same value, so code that reads either one agrees on
  // whether this is the hub (true) or a run (false).
  void Load(bool idle) {
    SpaceShipManager::isIdle = idle;
    manager->InitSpaceShipLoad(idle);
  }
  Player_Stat* Ship() const { return manager->spaceShipInstance.get(); }
  // Reads the table from the hull's list entry and not from the ship, so a test can compare what
  // the ship received with its source. The number is not checked here and must be a valid index.
  const TurretsLocation& Hull(int number) const {
    return *manager->spaceShipInformationsList[static_cast<size_t>(number)]->GetComponent<TurretsLocation>();
  }
  // Gives an empty string both for an object without a MeshFilter and for a filter without a mesh,
  // so a missing mesh fails a name comparison instead of crashing. The object itself must not be
  // null.
  static std::string MeshName(const GameObject* object) {
    const MeshFilter* filter = object->GetComponent<MeshFilter>();
    return filter && filter->sharedMesh() ? filter->sharedMesh()->name() : "";
  }
  static std::string TurretMesh(const Ref<TurretScript>& turret) { return MeshName(turret->gameObject()); }
  static std::string DroneSkin(const Ref<GameObject>& drone) { return MeshName(drone->GetChild(0)); }
  // The shadow is found through its follow script and not by child index; the sprite renderer has
  // to sit on the same object as that script.
  static std::string DroneShadow(const Ref<GameObject>& drone) {
    return drone->GetComponentInChildren<ShadowFollowScript>(true)->GetComponent<SpriteRenderer>()->sprite();
  }
  // The numbers are stored as given, negative or too large ones included, so that holding them
  // back is left to the manager. Call this before Load.
  void SetDrones(int allowed, int attack, int repair) {
    talents->dronesQuantity = allowed;
    SavableManager::SetNumberCorvetteAttack(attack);
    SavableManager::SetNumberCorvetteRepair(repair);
  }

  // Not owned. Running SetUp again points it at a new component, and anything taken from the old
  // manager must then be dropped.
  SpaceShipManager* manager = nullptr;
};

// --- turrets --------------------------------------------------------------------------

TEST_F(SpaceShipManagerTest, TurretSlotsFollowTheTableForEveryTurretCount) {
  // The index is the turret count and the row lists the hull slots used, so 3 turrets take slots
  // 0, 1 and 4. Counts 0 and 7 lie outside the range 1 to 6 and fall back to slot 4 alone.
  const std::vector<std::vector<int>> expected = {
      {4}, {4}, {0, 1}, {0, 1, 4}, {0, 1, 2, 3}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4, 5}, {4}};
  Load(false);
  const TurretsLocation& hull = Hull(0);
  for (int count = 0; count <= 7; ++count) {
    EXPECT_EQ(SpaceShipManager::TurretSlots(count), expected[static_cast<size_t>(count)]) << count;
    talents->amountOfTurrets = count;
    manager->ReloadTurretsButton();
    const std::vector<int>& slots = expected[static_cast<size_t>(count)];
    ASSERT_EQ(manager->turretList.size(), slots.size()) << count;
    EXPECT_EQ(manager->turretCounter, static_cast<int>(slots.size()));
    // No step runs between the reload and this check, so the old turrets have to be detached at
    // once. If they stayed until the end of the frame, going from 2 turrets to 3 would show 5
    // children.
    EXPECT_EQ(manager->turrets->childCount(), slots.size()) << "old turrets left the carrier at once";
    for (size_t i = 0; i < slots.size(); ++i) {
      const Transform& t = manager->turretList[i]->transform();
      EXPECT_EQ(t.localPosition(), hull.turretsLocations[static_cast<size_t>(slots[i])]) << count << " turret " << i;
      // Turned by 90 degrees about z, the turret's right axis, the one it aims with, points up
      // relative to the carrier.
      EXPECT_NEAR(t.localEulerAngles().z, 90, 1e-3f);
    }
  }
  EXPECT_EQ(SpaceShipManager::TurretSlots(-3), std::vector<int>{4});
}

TEST_F(SpaceShipManagerTest, TurretMeshesFollowTheSavedWeaponsInCreationOrder) {
  // A record with fewer slots than turrets (the setter would pad it).
  SavableManager::PlayerData->typeOfWeapon = {"Laser", "Flak", "Lazer"};
  talents->amountOfTurrets = 1;
  Load(false);
  ASSERT_EQ(manager->turretList.size(), 1u);
  EXPECT_EQ(TurretMesh(manager->turretList[0]), "Turret_Laser") << "the single turret in slot 4 takes weapon 0";

  talents->amountOfTurrets = 4;  // the save holds three weapons
  manager->ReloadTurretsButton();
  // Index 2 reads a name that no weapon has and index 3 lies past the end of the three saved
  // names; both have to end in a usable turret and not in a gap in the list.
  ASSERT_EQ(manager->turretList.size(), 4u);
  EXPECT_EQ(TurretMesh(manager->turretList[1]), "Turret_Flak");
  EXPECT_EQ(TurretMesh(manager->turretList[2]), "Turret_Bolter") << "a misspelt name";
  EXPECT_EQ(TurretMesh(manager->turretList[3]), "Turret_Bolter") << "a missing entry";
  // The manager picked the meshes during the reload, but the number and weapon type are expected
  // only once the turret has had a frame. The missing entry then stays an empty string and is not
  // rewritten to the fallback's name.
  Step();
  EXPECT_EQ(manager->turretList[3]->turretNumber, 3);
  EXPECT_EQ(manager->turretList[3]->turretWeaponType, "");
}

TEST_F(SpaceShipManagerTest, ACarrierWithAnotherNameIsReportedAndUsed) {
  Load(false);
  manager->turrets->SetName("Guns");
  manager->ReloadTurretsButton();
  // The text is matched exactly, with its trailing space. The reload still goes on after the
  // report, as the turret count below shows.
  EXPECT_TRUE(log.Contains("L'enfant (1) du SpaceShip Instance n'est pas le gameobject Turrets "));
  EXPECT_EQ(manager->turretList.size(), 1u);
}

TEST_F(SpaceShipManagerTest, ResettingTurretsBeforeAShipExistsDoesNothing) {
  // A marker value: with no ship there are no turrets to count, so finding 2 afterwards shows that
  // the call left the state alone.
  manager->turretCounter = 2;
  manager->ResetTurrets(false);
  EXPECT_EQ(manager->turretCounter, 2);
}

// --- the ship ---------------------------------------------------------------------------

TEST_F(SpaceShipManagerTest, TheHubShipStandsAtTheOriginAndIdles) {
  Load(true);
  ASSERT_TRUE(Ship());
  EXPECT_EQ(Ship()->transform().position(), Vector3(0, 0, 0));
  // The animator state is read after two frames, which gives it time to settle.
  Step(2);
  EXPECT_EQ(Ship()->playerSelfAnim->GetCurrentStateName(), "Idle");
}

TEST_F(SpaceShipManagerTest, ARunShipStartsBehindTheOriginWithTheHullsRates) {
  Load(false);
  EXPECT_EQ(Ship()->transform().position(), Vector3(-10, 0, 0));
  EXPECT_FLOAT_EQ(talents->baseRateDMG, 1);
  EXPECT_FLOAT_EQ(talents->baseRateDEF, 1);
  EXPECT_FLOAT_EQ(talents->baseRateSPECIAL, 1.25f);
  EXPECT_FLOAT_EQ(talents->collecBonusAtk, 1);
  EXPECT_FLOAT_EQ(talents->collecBonusDef, 1);
  EXPECT_FLOAT_EQ(talents->collecBonusDrone, 1);
  EXPECT_EQ(MeshName(Ship()->playerMeshFilter->gameObject()), "Hull_0");
}

TEST_F(SpaceShipManagerTest, AHullChangeReusesTheShipAndRebuildsItsTurretsAndTrails) {
  talents->amountOfTurrets = 2;
  Load(false);
  Player_Stat* ship = Ship();
  // A copy, because the hull change replaces currentTrails while the old entries are still needed
  // for the comparison at the end.
  const std::vector<Ref<GameObject>> oldTrails = manager->currentTrails;
  ASSERT_EQ(oldTrails.size(), 2u);

  manager->SelectSpaceShip(1, false);
  // The same Player_Stat has to survive the change, so that pointers held elsewhere stay valid;
  // only its mesh, shadow, locations and rates are exchanged.
  EXPECT_EQ(Ship(), ship);
  EXPECT_EQ(SavableManager::SpaceshipModelNumber(), 1);
  EXPECT_EQ(MeshName(ship->playerMeshFilter->gameObject()), "Hull_1");
  EXPECT_EQ(ship->playerShadowRenderer->sprite(), "ShipShadow_1");
  EXPECT_EQ(ship->playerTurretLocation->turretsLocations, Hull(1).turretsLocations);
  EXPECT_FLOAT_EQ(talents->baseRateDMG, 1.2f);
  EXPECT_FLOAT_EQ(talents->baseRateDEF, 0.8f);
  ASSERT_EQ(manager->turretList.size(), 2u);
  // Two turrets use slots 0 and 1, so the first must stand at location 0 of the new hull.
  EXPECT_EQ(manager->turretList[0]->transform().localPosition(), Hull(1).turretsLocations[0]);

  ASSERT_EQ(manager->currentTrails.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(manager->currentTrails[i]->parent(), manager->spaceShipMeshGO.get());
    EXPECT_EQ(manager->currentTrails[i]->transform().localPosition(), Hull(1).trailsLocations[i]);
    EXPECT_FALSE(oldTrails[i]->activeSelf()) << "the old trails are parked in the pool";
  }
}

TEST_F(SpaceShipManagerTest, ASavedHullOutsideTheListFallsBackToHullZero) {
  // The hulls are numbered 0 to 19, so 20 is the first number past the end and -1 the first below
  // the start.
  for (int saved : {20, -1}) {
    SavableManager::SetSpaceshipModelNumber(saved);
    // No Load comes before this, so the first pass has to create the ship and the second finds it
    // already there.
    manager->SelectSpaceShip(SavableManager::SpaceshipModelNumber(), false);
    EXPECT_EQ(MeshName(Ship()->playerMeshFilter->gameObject()), "Hull_0") << saved;
    // The fallback is also written to the record, so the bad number does not come back with the
    // next load.
    EXPECT_EQ(SavableManager::SpaceshipModelNumber(), 0) << saved;
    EXPECT_TRUE(log.Contains("Ship model " + std::to_string(saved) + " is not among the 20 hull models"));
  }
}

// --- drones -----------------------------------------------------------------------------

TEST_F(SpaceShipManagerTest, TheSavedDronesAreBuiltWithTheAttackSkin) {
  SetDrones(4, 2, 1);
  // The two saved skins differ so that the test can tell which of them wins.
  SavableManager::SetCorvetteAttackModelNumber(2);
  SavableManager::SetCorvetteRepairModelNumber(1);
  Load(false);
  ASSERT_EQ(manager->droneAttackList.size(), 2u);
  ASSERT_EQ(manager->droneShieldList.size(), 1u);
  EXPECT_EQ(SavableManager::CorvetteRepairModelNumber(), 2) << "both kinds take the attack drones' skin";
  GameObject* holder = GameObject::Find("TMPObjects");
  for (size_t i = 0; i < 2; ++i) {
    const Ref<GameObject>& drone = manager->droneAttackList[i];
    EXPECT_EQ(drone->GetComponent<Drone_Stat>()->droneIndex, static_cast<int>(i));
    EXPECT_EQ(drone->parent(), holder);
    const Vector3 at = drone->transform().position();
    EXPECT_FLOAT_EQ(at.x, -15);
    // The height is not fixed, so only its rule is checked: a whole number from -5 to 4. Casting
    // to int drops a fraction, so 2.5 would become 2 and fail the comparison.
    EXPECT_TRUE(at.y >= -5 && at.y <= 4 && at.y == static_cast<float>(static_cast<int>(at.y))) << at.y;
    EXPECT_EQ(DroneSkin(drone), "DroneSkin_2");
    EXPECT_EQ(DroneShadow(drone), "DroneShadow_2");
    // Recoloured with palette cell (1, 3) on the left half of the texture.
    EXPECT_EQ(drone->GetChild(0)->GetComponent<MeshFilter>()->sharedMesh()->uv()[0], Vector2(0.0625f, 0.6875f));
  }
  // Repair drones start two units nearer to the ship than attack drones, which start at x -15; a
  // run ship starts at -10.
  EXPECT_FLOAT_EQ(manager->droneShieldList[0]->transform().position().x, -13);
  EXPECT_EQ(DroneSkin(manager->droneShieldList[0]), "DroneSkin_2");
}

// The saved counts are held so that both kinds together fit the fleet, attack drones first.
TEST_F(SpaceShipManagerTest, SavedDroneCountsTogetherNeverExceedTheFleet) {
  // The first three numbers are inputs, the last two the expected result. Attack drones are held
  // to the range 0 to allowed, and repair drones to whatever room is left: 2 and 2 of 3 gives 2
  // and 1, while -1 and 9 of 4 gives 0 and 4.
  struct Case {
    int allowed, attack, repair, builtAttack, builtRepair;
  };
  for (const Case& c : {Case{3, 2, 2, 2, 1}, Case{3, 1, 5, 1, 2}, Case{2, 1, 1, 1, 1}, Case{0, 1, 1, 0, 0},
                        Case{4, -1, 9, 0, 4}}) {
    SCOPED_TRACE(testing::Message() << c.attack << "+" << c.repair << " of " << c.allowed);
    SetDrones(c.allowed, c.attack, c.repair);
    Load(false);
    EXPECT_EQ(manager->droneAttackList.size(), static_cast<size_t>(c.builtAttack));
    EXPECT_EQ(manager->droneShieldList.size(), static_cast<size_t>(c.builtRepair));
    SetUp();  // a fresh engine, record and manager for the next case
  }
}

TEST_F(SpaceShipManagerTest, SavedDroneNumbersOutsideTheTablesAreHeldBack) {
  SetDrones(3, 10, -2);
  // The eight skins are numbered 0 to 7, so 8 is the first number outside them.
  SavableManager::SetCorvetteAttackModelNumber(8);
  Load(false);
  EXPECT_EQ(manager->droneAttackList.size(), 3u);
  EXPECT_EQ(manager->droneShieldList.size(), 0u);
  EXPECT_TRUE(log.Contains("Saved drone counts 10 and -2 held to 3 and 0 (at most 3 drones)"));
  EXPECT_TRUE(log.Contains("The drone skin number 8 is not among the 8: 0 is used"));
  EXPECT_EQ(SavableManager::CorvetteAttackModelNumber(), 0);
  EXPECT_EQ(DroneSkin(manager->droneAttackList[0]), "DroneSkin_0");
  EXPECT_EQ(DroneShadow(manager->droneAttackList[0]), "DroneShadow_0");
}

TEST_F(SpaceShipManagerTest, ChangingTheSkinReskinsEveryDroneOfBothKinds) {
  SetDrones(4, 2, 2);
  Load(true);
  manager->SelectCorvette("Attack", 1, false);
  // The kind is called Repair here, but DeleteDroneType knows it as Shield and treats Repair as
  // unknown.
  manager->SelectCorvette("Repair", 1, false);
  for (const auto* list : {&manager->droneAttackList, &manager->droneShieldList})
    for (const Ref<GameObject>& drone : *list) {
      EXPECT_EQ(DroneSkin(drone), "DroneSkin_1");
      EXPECT_EQ(DroneShadow(drone), "DroneShadow_1");
    }
  // Both expected points are centres of cells an eighth wide, counted from 1 at the top left.
  // Column 2 gives (2 - 0.5) / 8 = 0.1875 and row 8 gives 1 - (8 - 0.5) / 8 = 0.0625; the attack
  // cell (1, 3) comes to 0.0625 and 0.6875 in the same way.
  EXPECT_EQ(manager->droneShieldList[0]->GetChild(0)->GetComponent<MeshFilter>()->sharedMesh()->uv()[0],
            Vector2(0.1875f, 0.0625f));  // repair palette cell (2, 8)

  // Skin 2 differs from the current 1, so a call that ignored the unknown kind's name and changed
  // the skin anyway would show below.
  manager->SelectCorvette("Bomber", 2, false);
  EXPECT_TRUE(log.Contains("No drone name associated with Bomber"));
  EXPECT_EQ(SavableManager::CorvetteAttackModelNumber(), 1);
  EXPECT_EQ(DroneSkin(manager->droneAttackList[0]), "DroneSkin_1");
}

// One row of the fleet table: the starting fleet, the call to make and the counts expected after
// it. add chooses between CreateDroneType and DeleteDroneType, and kind is the string passed to
// them.
struct FleetCase {
  const char* what;
  int allowed, attack, repair;
  bool add;
  const char* kind;
  int attackAfter, repairAfter;
};

TEST_F(SpaceShipManagerTest, AddingAndRemovingDronesFollowsTheFleetTable) {
  const std::vector<FleetCase> cases = {
      {"room left: the fleet grows", 4, 2, 1, true, "Attack", 3, 1},
      {"full fleet: an attack drone swaps out the last repair drone", 4, 2, 2, true, "Attack", 3, 1},
      {"full fleet: a repair drone swaps out the last attack drone", 4, 1, 3, true, "Shield", 0, 4},
      {"the attack kind is full", 4, 4, 0, true, "Attack", 4, 0},
      {"the repair kind is full", 4, 0, 4, true, "Shield", 0, 4},
      {"repair kind full, attack still swaps in", 4, 0, 4, true, "Attack", 1, 3},
      {"an unknown kind", 4, 1, 1, true, "Bomber", 1, 1},
      {"remove an attack drone", 4, 2, 1, false, "Attack", 1, 1},
      {"remove a repair drone", 4, 2, 2, false, "Shield", 2, 1},
      {"remove from an empty kind", 4, 0, 2, false, "Attack", 0, 2},
      {"remove an unknown kind", 4, 1, 1, false, "Repair", 1, 1},
  };
  for (const FleetCase& c : cases) {
    // Each row starts in a fresh engine, so that drones and counts of one row cannot reach the
    // next.
    Engine::Reset();
    SetUp();
    SetDrones(c.allowed, c.attack, c.repair);
    Load(true);
    // Written back only when the fleet changes.
    SavableManager::SetNumberCorvetteAttack(-7);
    // No fleet has -7 drones, so finding it later proves that this count was not written. It has
    // to be set after Load, which builds from the saved counts.
    SavableManager::SetNumberCorvetteRepair(-7);
    const std::vector<Ref<GameObject>> before = manager->droneAttackList;
    if (c.add)
      manager->CreateDroneType(c.kind);
    else
      manager->DeleteDroneType(c.kind);
    EXPECT_EQ(static_cast<int>(manager->droneAttackList.size()), c.attackAfter) << c.what;
    EXPECT_EQ(static_cast<int>(manager->droneShieldList.size()), c.repairAfter) << c.what;
    // A swap changes both kinds, so both are saved: 2 and 2 become 3 and 1. When the fleet just
    // grows from 2 and 1 to 3 and 1, the repair count keeps its -7.
    const bool attackChanged = c.attackAfter != c.attack;
    const bool repairChanged = c.repairAfter != c.repair;
    EXPECT_EQ(SavableManager::NumberCorvetteAttack(), attackChanged ? c.attackAfter : -7) << c.what;
    EXPECT_EQ(SavableManager::NumberCorvetteRepair(), repairChanged ? c.repairAfter : -7) << c.what;
    // The indices must run from 0 without gaps after every row; taking drones from the end of the
    // list keeps them so.
    for (size_t i = 0; i < manager->droneAttackList.size(); ++i)
      EXPECT_EQ(manager->droneAttackList[i]->GetComponent<Drone_Stat>()->droneIndex, static_cast<int>(i)) << c.what;
    if (c.attackAfter < c.attack) {
      Step();
      EXPECT_FALSE(before.back()) << c.what << ": the removed drone is destroyed";
    }
  }
}

TEST_F(SpaceShipManagerTest, EmptyingTheFleetByNameDestroysEveryDroneOfBothKinds) {
  SetDrones(4, 2, 1);
  Load(true);
  // Taken before the call, since the lists are empty afterwards and could no longer lead to the
  // drones.
  const std::vector<Ref<GameObject>> drones = {manager->droneAttackList[0], manager->droneAttackList[1],
                                               manager->droneShieldList[0]};
  // The method is reached by its name as text, so a mismatch would not stop the build and shows
  // only as a false result here.
  EXPECT_TRUE(Operations::Call(*manager->gameObject(), "EmptyCorvetteLists"));
  EXPECT_TRUE(manager->droneAttackList.empty());
  EXPECT_TRUE(manager->droneShieldList.empty());
  Step();
  for (const Ref<GameObject>& drone : drones) EXPECT_FALSE(drone);
}

}  // namespace
