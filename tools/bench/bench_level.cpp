// The level generator's costs: laying out one biome (its fixed, pattern and elite triggers over
// three frames) and spawning its first groups, CPU per call; and one frame of a wall biome with
// 200 live enemies and the 24 wall turrets of a "WallTurretsLines_1", CPU per frame at 60 fps.
#include <benchmark/benchmark.h>

#include "content/CameraContent.h"
#include "content/LevelContent.h"
#include "content/MissionContent.h"
#include "core/PlayerSettings.h"
#include "core/SavableManager.h"
#include "core/StorageManager.h"
#include "hub/MissionHandOff.h"
#include "hub/MissionTracker.h"
#include "platform/Engine.h"
#include "platform/GameData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "combat/Ship_Behaviour.h"
#include "run/ArcadeGameManager.h"
#include "run/PatternManager.h"
#include "run/WorldGenManager.h"
#include "tests/support/LevelOnlyScene.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// The run's level objects with a Run mission's first biome entered and laid out.
WorldGenManager* BuildLevel(const char* mission) {
  Log::SetEcho(false);
  GameData::SetFolder(GAME_SOURCE_DATA_DIR);
  Engine::Reset();
  Random::Seed(1);
  SavableManager::PlayerData = std::make_unique<PlayerSettings>();
  SceneManager::LoadSceneNow(LevelOnlyScene());
  Engine::Tick(kFrame);
  auto* level = Instantiate(Templates::Get(LevelContent::kLevelGenerator))->GetComponent<WorldGenManager>();
  MissionDetails* m = MissionTracker::instance->GetMissionByName(mission);
  MissionHandOff::Choose(*m, m->missionType);
  level->InitWorldGenManager(false);
  level->CallBiomeSelectorBoost(-1);
  for (int i = 0; i < 30 && level->enteringBiome(); ++i) Engine::Tick(kFrame);
  return level;
}

void ClearTriggers() {
  GameObject* holder = WorldGenManager::triggersList.get();
  for (size_t i = 0; holder && i < holder->childCount(); ++i) Destroy(holder->GetChild(i));
}

void ParkEnemies() {
  GameObject* holder = WorldGenManager::enemyList.get();
  std::vector<GameObject*> live;
  for (size_t i = 0; holder && i < holder->childCount(); ++i)
    if (holder->GetChild(i)->activeSelf()) live.push_back(holder->GetChild(i));
  for (GameObject* e : live) StorageManager::NewDestroy(e, 0);
}

// One biome's layout (default zone sizes at density 5: 8 fixed, 42 pattern and 6 elite
// triggers) and its first groups: two "Pattern" groups and three formation lines.
void BM_LayOutABiomeAndSpawnItsFirstGroups(benchmark::State& state) {
  WorldGenManager* level = BuildLevel("ZONE02");
  PatternManager* patterns = PatternManager::instance.get();
  for (auto _ : state) {
    state.PauseTiming();
    ClearTriggers();
    ParkEnemies();
    Engine::Tick(kFrame);
    state.ResumeTiming();
    level->StartTask(level->CreateTriggersArcade());
    level->TriggerPatternSpawn();
    level->TriggerPatternSpawn();
    patterns->CallCreatePattern("Hunter_01", 0);
    patterns->CallCreatePattern("Hammer_02", 1);
    patterns->CallCreatePattern("Turret_01", 0);
    for (int i = 0; i < 8; ++i) Engine::Tick(kFrame);  // the three layout steps, the groups' members
  }
  state.counters["triggers"] = static_cast<double>(WorldGenManager::triggersList->childCount());
  Engine::Reset();
}
BENCHMARK(BM_LayOutABiomeAndSpawnItsFirstGroups)->Unit(benchmark::kMicrosecond);

void BM_FrameOfAWallBiomeWith200Enemies(benchmark::State& state) {
  WorldGenManager* level = BuildLevel("ZONE02");
  const float eye = GameObject::MainCamera()->transform().position().x;
  for (int i = 0; i < 200; ++i) {
    const auto& hunters = level->currentHunterEnemyList;
    GameObject* made = StorageManager::NewInstantiate(hunters[static_cast<size_t>(i) % hunters.size()].get(),
                                                      Vector3(eye - 10 + 0.1f * static_cast<float>(i), -5 + 0.05f * static_cast<float>(i), 0),
                                                      Quaternion::identity(), WorldGenManager::enemyList.get());
    level->EnemyStatsPerBiome(made->GetChild(0)->GetComponent<Ship_Behaviour>(), "Normal");
  }
  level->TriggerWallTurretsLines(6, 2);
  for (int i = 0; i < 30; ++i) Engine::Tick(kFrame);
  for (auto _ : state) Engine::Tick(kFrame);
  state.counters["enemies"] = static_cast<double>(WorldGenManager::enemyList->childCount());
  state.counters["wallTurrets"] = static_cast<double>(level->wallTurretList.size());
  Engine::Reset();
}
BENCHMARK(BM_FrameOfAWallBiomeWith200Enemies)->Unit(benchmark::kMicrosecond);

}  // namespace
