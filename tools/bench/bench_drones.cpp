// Twelve companion drones (eight attack, four repair) steering and firing among 200 enemies
// in a run, against the same field without drones: the CPU time of one Engine::Tick at 60
// frames a second. Attack drones take enemies, orbit and fire; repair drones patrol by the ship
// with their shields up.
#include <benchmark/benchmark.h>

#include <memory>

#include "combat/Drone_Stat.h"
#include "combat/Enemy_Stat.h"
#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "content/EnemyContent.h"
#include "content/ShipContent.h"
#include "core/NotBuiltYet.h"
#include "core/PlayerSettings.h"
#include "core/SavableManager.h"
#include "core/StorageManager.h"
#include "core/TreeConverter.h"
#include "platform/Engine.h"
#include "platform/GameData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Quaternion.h"
#include "platform/Random.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "run/WorldGenManager.h"

namespace {
constexpr int kEnemies = 200;
constexpr int kAttackDrones = 8;
constexpr int kRepairDrones = 4;

struct Field {
  SpaceShipManager* ships = nullptr;
};

Field BuildField(int attack, int repair) {
  Log::SetEcho(false);
  GameData::SetFolder(GAME_SOURCE_DATA_DIR);
  Engine::Reset();
  Random::Seed(1);
  SavableManager::PlayerData = std::make_unique<PlayerSettings>();
  auto* talents = GameObject::Create("TreeConverter")->AddComponent<TreeConverter>();
  talents->dronesQuantity = attack + repair;
  talents->attackDronesPower = 10;
  talents->protectionDronesPower = 3;
  talents->shipMaxHealth = 3000;
  talents->amountOfTurrets = 1;
  GameObject::Create("StorageManager")->AddComponent<StorageManager>();
  GameObject::Create("TMPObjects");
  GameObject::Create("WorldGenManager")->AddComponent<WorldGenManager>();
  WorldGenManager::enemyList = GameObject::Create("EnemyList");
  WorldGenManager::markedEnemyList = GameObject::Create("MarkedEnemyList");
  ShipContent::AddEnergyShieldList();
  SavableManager::SetNumberCorvetteAttack(attack);
  SavableManager::SetNumberCorvetteRepair(repair);
  Field field;
  field.ships = Instantiate(Templates::Get(ShipContent::kManager))->GetComponent<SpaceShipManager>();
  SpaceShipManager::isIdle = false;
  field.ships->InitSpaceShipLoad(false);
  // A field of enemies ahead of the ship (at x = -10), all free for the drones.
  for (int i = 0; i < kEnemies; ++i) {
    const Vector3 at(-6 + 0.9f * static_cast<float>(i % 20), -4.5f + 0.9f * static_cast<float>(i / 20), 0);
    GameObject* carrier = StorageManager::NewInstantiate(Templates::Get(EnemyContent::kNormal), at,
                                                         Quaternion::identity(), WorldGenManager::enemyList.get());
    carrier->GetChild(0)->GetComponent<Enemy_Stat>()->InitEnemyStat(1e6f, 10, 1);
  }
  for (int i = 0; i < 120; ++i) Engine::Tick(1.0f / 60);  // the drones take their targets
  return field;
}

void Frame(benchmark::State& state, int attack, int repair) {
  Field field = BuildField(attack, repair);
  for (auto _ : state) {
    Engine::Tick(1.0f / 60);
    NotBuiltYet::Clear();  // the guns' recorded shots, until the guns are built
  }
  int engaged = 0;
  for (const Ref<GameObject>& drone : field.ships->droneAttackList)
    if (drone->GetComponent<Drone_Stat>()->currentTarget.get() != field.ships->spaceShipInstance.get()) ++engaged;
  state.counters["drones"] = attack + repair;
  state.counters["engaged"] = engaged;
  state.counters["enemies"] = kEnemies;
  if (engaged < attack) state.SkipWithError("not every attack drone has an enemy: the frame measured is not a fighting one");
  Engine::Reset();
  SavableManager::PlayerData.reset();
}

void BM_TwelveDronesAmongTwoHundredEnemies(benchmark::State& state) { Frame(state, kAttackDrones, kRepairDrones); }
BENCHMARK(BM_TwelveDronesAmongTwoHundredEnemies)->Unit(benchmark::kMicrosecond);

void BM_TwoHundredEnemiesWithoutDrones(benchmark::State& state) { Frame(state, 0, 0); }
BENCHMARK(BM_TwoHundredEnemiesWithoutDrones)->Unit(benchmark::kMicrosecond);
}  // namespace
