// Fixture of the drone tests: a run or the hub with the level generator's enemy holders, the
// ship manager's fleet built from the save, enemies placed under the free holder, and a
// weapon that counts its shots.
#pragma once
#include <string>
#include <vector>

#include "combat/CorveitShield_OtherWeapon.h"
#include "combat/Drone_Stat.h"
#include "combat/OtherShip_Weapon_Global.h"
#include "combat/ShipTestFixture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SphereCollider.h"
#include "run/WorldGenManager.h"

// A drone weapon that counts its launches.
class CountingWeapon : public OtherShip_Weapon_Global {
  GAME_COMPONENT(CountingWeapon)
public:
  void Launch(Ship_Behaviour*, Ship_Behaviour*, Transform*) override { ++launches; }
  int launches = 0;
};

class DroneTest : public ShipTest {
protected:
  void SetUp() override {
    ShipTest::SetUp();
    talents->dronesQuantity = 12;
    talents->attackDronesPower = 10;
    talents->protectionDronesPower = 3;
    GameObject::Create("WorldGenManager")->AddComponent<WorldGenManager>();
    WorldGenManager::enemyList = GameObject::Create("EnemyList");
    WorldGenManager::markedEnemyList = GameObject::Create("MarkedEnemyList");
  }

  // The fleet of the scene: `attack` and `repair` drones around the ship, in the hub or a run.
  void MakeFleet(bool idle, int attack, int repair) {
    if (idle)
      MakeHub();
    else
      MakeRun();
    SavableManager::SetNumberCorvetteAttack(attack);
    SavableManager::SetNumberCorvetteRepair(repair);
    ShipContent::AddEnergyShieldList();
    manager = Instantiate(Templates::Get(ShipContent::kManager))->GetComponent<SpaceShipManager>();
    SpaceShipManager::isIdle = idle;
    manager->InitSpaceShipLoad(idle);
    Step();
  }
  Player_Stat* Ship() const { return manager->spaceShipInstance.get(); }
  Drone_Stat* Attack(size_t i) const { return manager->droneAttackList[i]->GetComponent<Drone_Stat>(); }
  Drone_Stat* Repair(size_t i) const { return manager->droneShieldList[i]->GetComponent<Drone_Stat>(); }

  // An enemy on its carrier under the free holder, at `at`, with a hull box and a body.
  Enemy_Stat* SpawnEnemy(Vector2 at, float life = 1000) {
    GameObject* carrier = GameObject::Create("Formation", WorldGenManager::enemyList.get());
    carrier->transform().SetPosition(Vector3(at.x, at.y, 0));
    GameObject* body = GameObject::Create("Enemy", carrier);
    body->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* hull = body->AddComponent<BoxCollider2D>();
    hull->SetSize(Vector2(0.8f, 0.5f));
    hull->SetIsTrigger(true);
    auto* enemy = body->AddComponent<Enemy_Stat>();
    enemy->shipParent = carrier;
    enemy->InitEnemyStat(life, 10, 1);
    return enemy;
  }
  static bool IsMarked(const Enemy_Stat* enemy) {
    return enemy->shipParent->parent() == WorldGenManager::markedEnemyList.get();
  }

  // Swaps the drone's weapon in use for a counting one.
  static CountingWeapon* GiveCountingWeapon(Drone_Stat* drone) {
    GameObject* object = GameObject::Create("CountingWeapon", drone->gameObject());
    drone->aux_Objects[0] = object;
    return object->AddComponent<CountingWeapon>();
  }
  static CorveitShield_OtherWeapon* ShieldInUse(Drone_Stat* drone) {
    return drone->aux_Objects[0]->GetComponent<CorveitShield_OtherWeapon>();
  }
  static bool ShieldUp(CorveitShield_OtherWeapon* shield) {
    return shield->selfCol->enabled() && shield->selfSphere->enabled();
  }
  // Puts the drone at `at`, facing `headingDegrees` (0 is +y), at rest.
  static void Place(Drone_Stat* drone, Vector2 at, float headingDegrees = 0) {
    Rigidbody2D* body = drone->selfrb2d.get();
    body->SetPosition(at);
    body->SetRotation(headingDegrees);
    body->SetVelocity(Vector2::zero());
    body->SetAngularVelocity(0);
  }

  SpaceShipManager* manager = nullptr;
};
