// The hub controller's fights: one hub enemy at a time while fewer are alive than attack
// drones, and the repair drones' raids in groups of three.
#include "combat/Drone_Stat.h"
#include "combat/SpaceShipManager.h"
#include "hub/IdleGameManager.h"
#include "platform/GameObject.h"
#include "run/WorldGenManager.h"

namespace {
// Without a ship manager the count is 0, which keeps SpawnEnemies in its two-second polling.
int AttackDrones() {
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  return ships ? static_cast<int>(ships->droneAttackList.size()) : 0;
}
// Normal and marked enemies share one limit, and a list that does not exist adds nothing.
int HubEnemiesAlive() {
  size_t alive = 0;
  if (GameObject* list = WorldGenManager::enemyList.get()) alive += list->childCount();
  if (GameObject* list = WorldGenManager::markedEnemyList.get()) alive += list->childCount();
  return static_cast<int>(alive);
}
}  // namespace

Task IdleGameManager::SpawnEnemies() {
  co_await NextFrame();
  for (;;) {
    const int drones = AttackDrones();
    if (drones <= 0) {
      co_await WaitSeconds(2.0f);
      continue;
    }
    co_await WaitSeconds(static_cast<float>(SpawnInterval(drones)));
    // The drones are counted again after the wait, since the fleet may have changed meanwhile.
    // With three drones, a fourth enemy is not requested until one of three is gone.
    if (HubEnemiesAlive() < AttackDrones()) {
      if (WorldGenManager* level = WorldGenManager::instance.get()) level->EnemySpawnCall("Single", true);
    }
  }
}

Task IdleGameManager::SpawnRessourceA() {
  co_await WaitSeconds(5.0f);
  for (;;) {
    LaunchRaid();
    co_await WaitSeconds(10.0f);
  }
}

// currentDroneRaiding is the argument for the next group: 0, 3, 6 and so on while CallMovementIdle
// accepts it. The first refusal calls the drones back, and the next raid starts from 0.
void IdleGameManager::LaunchRaid() {
  if (Drone_Stat::CallMovementIdle(currentDroneRaiding)) {
    currentDroneRaiding += 3;
    return;
  }
  currentDroneRaiding = 0;
  Drone_Stat::CallBackAllCorveit();
}
