/*
 * Feeds the run with enemies from a task while Update clears up behind the ship. Waves waits for
 * the loader, selects phase 1 and then calls SpawnWave every kWaveSeconds. SpawnWave puts each
 * enemy's carrier into live_, and Update drops it once it is gone, inactive or left behind.
 */
#include "run/TestWave.h"

#include "combat/Enemy_Stat.h"
#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/StorageManager.h"
#include "platform/Log.h"
#include "platform/Quaternion.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "run/ArcadeGameManager.h"
#include "run/ArcadeLoader.h"
#include "run/WorldGenManager.h"

namespace {
Player_Stat* PlayerShip() {
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  return ships ? ships->spaceShipInstance.get() : nullptr;
}
// Placement ahead of the ship, and how far behind it an enemy is let go.
constexpr float kAhead = 9;
constexpr float kSpacing = 1.2f;
constexpr float kBehind = 2;
}  // namespace

void TestWave::Start() { StartTask(Waves()); }

Task TestWave::Waves() {
  co_await WaitUntil([] {
    ArcadeLoader* loader = GameObject::FindObjectOfType<ArcadeLoader>();
    return loader && loader->loadingFinished();
  });
  Log::Info("TestWave: the level generator is not built yet; a test wave plays");
  // The layout's start trigger will select play; until then the wave does, after the launch.
  if (ArcadeGameManager* run = ArcadeGameManager::instance.get()) run->GamePhaseSelect(1);
  for (;;) {
    SpawnWave();
    co_await WaitSeconds(kWaveSeconds);
  }
}

void TestWave::SpawnWave() {
  Player_Stat* ship = PlayerShip();
  GameObject* model = enemyTemplate.get();
  if (!ship || !model) return;
  const float x0 = ship->transform().position().x + kAhead;
  for (int i = 0; i < kWaveSize; ++i) {
    // With the ship at x = 10 the six carriers stand at 19, 20.2 and so on up to 25, each at a
    // random height.
    const Vector3 at(x0 + kSpacing * static_cast<float>(i), Random::Range(-4.0f, 4.0f), 0);
    GameObject* carrier = StorageManager::NewInstantiate(model, at, Quaternion::identity(), WorldGenManager::TMPObjects());
    // Enemy_Stat is looked up on the carrier's first child, while position and active state are
    // read from the carrier itself.
    Enemy_Stat* enemy = carrier && carrier->childCount() > 0 ? carrier->GetChild(0)->GetComponent<Enemy_Stat>() : nullptr;
    if (!enemy) continue;
    enemy->InitEnemyStat(kEnemyLife, 10, 1);
    live_.push_back(carrier);
    ++spawned;
  }
}

void TestWave::Update() {
  Player_Stat* ship = PlayerShip();
  const float shipX = ship ? ship->transform().position().x : 0.0f;
  std::erase_if(live_, [&](const Ref<GameObject>& ref) {
    GameObject* carrier = ref.get();
    if (!carrier) return true;
    Enemy_Stat* enemy = carrier->childCount() > 0 ? carrier->GetChild(0)->GetComponent<Enemy_Stat>() : nullptr;
    // Tested before the position, so that a carrier already switched off is not handed to
    // NewDestroy. It counts as killed only if its enemy is exploding.
    if (!carrier->activeSelf()) {
      if (enemy && enemy->isExploding) ++killed;
      return true;
    }
    // With the ship at x = 30, carriers below 28 are let go.
    if (carrier->transform().position().x < shipX - kBehind) {
      StorageManager::NewDestroy(carrier, 0);
      return true;
    }
    return false;
  });
}
