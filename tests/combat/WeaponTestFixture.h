// Fixture of the turret weapon tests: a ship manager with the weapons' templates, turrets in a
// row that carry the saved weapons, and targets with a hull, a touch collider and either a
// recording ship (which keeps every hit) or a real enemy.
#pragma once
#include <string>
#include <vector>

#include "combat/MouseColliderEnemyScript.h"
#include "combat/GameLayers.h"
#include "combat/ShipTestFixture.h"
#include "combat/TurretScript.h"
#include "combat/WeaponGlobal.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/WorldGenManager.h"

// A ship that writes down every hit it takes.
class RecordingShip : public Ship_Behaviour {
  GAME_COMPONENT(RecordingShip)
public:
  void TakeDamage(float amount, Vector3, bool, float) override { hits.push_back(amount); }
  float Total() const {
    float sum = 0;
    for (float hit : hits) sum += hit;
    return sum;
  }
  std::vector<float> hits;
};

class WeaponTest : public ShipTest {
protected:
  void SetUp() override {
    ShipTest::SetUp();
    manager = Instantiate(Templates::Get(ShipContent::kManager))->GetComponent<SpaceShipManager>();
  }

  // Turrets 0..n-1 on a new carrier at the origin, carrying the saved weapons; started.
  std::vector<TurretScript*> MakeTurrets(const std::vector<std::string>& weapons) {
    SavableManager::PlayerData->typeOfWeapon = weapons;
    carrier = GameObject::Create("Turrets");
    std::vector<TurretScript*> made;
    for (size_t i = 0; i < weapons.size(); ++i)
      made.push_back(GameObject::Create("Turret", carrier)->AddComponent<TurretScript>());
    Step(2);  // the turrets attach their weapons, the weapons set up
    return made;
  }
  TurretScript* MakeTurret(const std::string& weapon) { return MakeTurrets({weapon}).front(); }

  // A hull on the enemy layer (kinematic body, trigger box) with a touch collider child.
  static GameObject* MakeHull(const std::string& name, const Vector2& at) {
    GameObject* carrierObject = GameObject::Create(name + "Carrier");
    GameObject* hull = GameObject::Create(name, carrierObject);
    carrierObject->transform().SetPosition(Vector3(at.x, at.y, 0));
    hull->SetLayer(GameLayers::kEnemy);
    hull->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* box = hull->AddComponent<BoxCollider2D>();
    box->SetIsTrigger(true);
    GameObject* touch = GameObject::Create("TouchCollider", hull);
    touch->SetLayer(GameLayers::kEnemyTouch);
    auto* circle = touch->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.9f);
    circle->SetIsTrigger(true);
    return hull;
  }
  // Adds the touch collider's link back to its ship (after the ship exists).
  static void LinkTouch(GameObject* hull) { hull->GetChild(0)->AddComponent<MouseColliderEnemyScript>(); }

  RecordingShip* MakeTarget(const Vector2& at, const std::string& name = "Target") {
    GameObject* hull = MakeHull(name, at);
    auto* ship = hull->AddComponent<RecordingShip>();
    ship->shipParent = hull->parent();
    LinkTouch(hull);
    return ship;
  }
  Enemy_Stat* MakeLiveEnemy(const Vector2& at, float life, const std::string& name = "Enemy") {
    GameObject* hull = MakeHull(name, at);
    hull->AddComponent<Animator>();
    auto* enemy = hull->AddComponent<Enemy_Stat>();
    enemy->shipParent = hull->parent();
    enemy->InitEnemyStat(life, 10, 1);
    LinkTouch(hull);
    return enemy;
  }

  // Active copies of a template under the holder of temporary objects.
  static int ActiveShots(const std::string& templateName) {
    int count = 0;
    GameObject* holder = WorldGenManager::TMPObjects();
    for (size_t i = 0; holder && i < holder->childCount(); ++i) {
      GameObject* child = holder->GetChild(i);
      if (child->activeSelf() && StorageManager::PoolName(child->name()) == templateName) ++count;
    }
    return count;
  }
  // Seconds from the order to fire until the first shot of `weapon` leaves turret `index`.
  float FirstShotDelay(const std::string& weapon, const char* shot, int index) {
    std::vector<std::string> weapons(static_cast<size_t>(index) + 1, "None");
    weapons.back() = weapon;
    TurretScript* turret = MakeTurrets(weapons).back();
    RecordingShip* target = MakeTarget(Vector2(30, 0));
    const float start = Time::time();
    turret->FireTurret(target);
    while (ActiveShots(shot) == 0 && Time::time() - start < 2) Step();
    return Time::time() - start;
  }
  template <class W>
  static W* WeaponOf(TurretScript* turret) {
    return dynamic_cast<W*>(turret->weaponTurret.get());
  }

  SpaceShipManager* manager = nullptr;
  GameObject* carrier = nullptr;
};
