// One frame of a run at its busiest for the turrets: six turrets stream or shoot at 40 enemies
// in view, each turret at its own target, targets switched every half second as the shoot
// order does: three Bolters and three Lasers, then all eight weapons across two mixed ships.
// Reports the CPU time of Engine::Tick at 60 frames a second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "combat/Enemy_Stat.h"
#include "combat/MouseCursor.h"
#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "combat/TurretScript.h"
#include "content/EnemyContent.h"
#include "core/CameraScript.h"
#include "core/SavableManager.h"
#include "core/StorageManager.h"
#include "core/TreeConverter.h"
#include "hub/TalentOrganiser.h"
#include "platform/Engine.h"
#include "platform/GameData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Quaternion.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "run/ArcadeLoader.h"
#include "tools/bench/BenchRunStart.h"

namespace {
constexpr int kEnemies = 40;
constexpr int kTurrets = 6;
constexpr int kFramesPerTarget = 30;

struct RunField {
  std::vector<Enemy_Stat*> enemies;
  std::vector<TurretScript*> turrets;
};

RunField BuildRun(const std::vector<std::string>& weapons) {
  StartRunBench(weapons);
  Instantiate(Templates::Get("TreeConverter"));
  TreeConverter::instance->LoadTree();
  TreeConverter::instance->amountOfTurrets = kTurrets;
  TreeConverter* talents = TreeConverter::instance.get();
  talents->laserDMG = talents->plasmaDMG = talents->missileDMG = talents->clusterDMG = talents->gammaRayDMG = 5;
  talents->plasmaRATE = 0.3f;
  talents->missileAOE = 1.5f;
  talents->clusterDIVISION = 5;
  talents->gravityAOE = 3;
  talents->gravityCOOLDOWN = 0.6f;
  talents->linkerNUMBER = 3;
  auto* loader = GameObject::FindObjectOfType<ArcadeLoader>();
  for (int i = 0; i < 240 && !loader->loadingFinished(); ++i) Engine::Tick(1.0f / 60);

  Player_Stat* ship = SpaceShipManager::instance->spaceShipInstance.get();
  ship->ChangeVelocity(Vector2(0, 0));
  GameObject::MainCamera()->GetComponent<CameraScript>()->StopCameraFollow();
  Engine::Tick(1.0f / 60);

  RunField field;
  const Vector3 eye = Camera::main()->transform().position();
  for (int i = 0; i < kEnemies; ++i) {
    const Vector3 at(eye.x - 2.5f + 1.25f * static_cast<float>(i % 5), -4.2f + 1.2f * static_cast<float>(i / 5), 0);
    GameObject* carrier =
        StorageManager::NewInstantiate(Templates::Get(EnemyContent::kNormal), at, Quaternion::identity(), nullptr);
    auto* enemy = carrier->GetChild(0)->GetComponent<Enemy_Stat>();
    enemy->InitEnemyStat(1e6f, 10, 1);
    field.enemies.push_back(enemy);
  }
  for (const Ref<TurretScript>& turret : SpaceShipManager::instance->turretList) field.turrets.push_back(turret.get());
  // The shoot order the linker links: every enemy.
  if (MouseCursor* picker = MouseCursor::instance.get())
    for (Enemy_Stat* enemy : field.enemies) picker->enemyTargetedList.push_back(enemy);
  return field;
}

void Aim(RunField& field, int round) {
  for (size_t t = 0; t < field.turrets.size(); ++t) {
    Enemy_Stat* target = field.enemies[(t * 7 + static_cast<size_t>(round)) % field.enemies.size()];
    target->lifePoints = 1e6f;
    field.turrets[t]->StopFireTurret(false);
    field.turrets[t]->FireTurret(target);
  }
}

void RunFrame(benchmark::State& state, const std::vector<std::string>& weapons) {
  RunField field = BuildRun(weapons);
  int frame = 0, round = 0;
  Aim(field, round);
  for (int i = 0; i < 60; ++i) Engine::Tick(1.0f / 60);  // the streams fill the field
  for (auto _ : state) {
    if (++frame % kFramesPerTarget == 0) Aim(field, ++round);
    Engine::Tick(1.0f / 60);
  }
  state.counters["turrets"] = static_cast<double>(field.turrets.size());
  state.counters["enemies"] = static_cast<double>(field.enemies.size());
  // What the frame carries: live stream particles, and the hits of the last target round.
  int particles = 0;
  for (TurretScript* turret : field.turrets)
    for (ParticleSystem* ps : turret->gameObject()->GetComponentsInChildren<ParticleSystem>()) particles += ps->particleCount();
  float damage = 0;
  for (Enemy_Stat* enemy : field.enemies) damage += 1e6f - enemy->lifePoints;
  state.counters["particles"] = particles;
  state.counters["hit"] = damage > 0 ? 1 : 0;
  if (!(damage > 0)) state.SkipWithError("the turrets' streams hit nothing: the frame measured is not a firing one");
  Engine::Reset();
  SavableManager::ResetForTests();
}

void BM_RunFrameSixTurretsFortyEnemies(benchmark::State& state) {
  RunFrame(state, {"Bolter", "Laser", "Bolter", "Laser", "Bolter", "Laser"});
}
BENCHMARK(BM_RunFrameSixTurretsFortyEnemies)->Unit(benchmark::kMicrosecond);

// All eight weapons across two ships of six: the shot weapons with the gravity well and the
// linker, then the cluster and the beam with the streams.
void BM_RunFrameMixedWeaponsA(benchmark::State& state) {
  RunFrame(state, {"Fuser", "Rocket", "Gravity", "Flak", "Bolter", "Laser"});
}
BENCHMARK(BM_RunFrameMixedWeaponsA)->Unit(benchmark::kMicrosecond);

void BM_RunFrameMixedWeaponsB(benchmark::State& state) {
  RunFrame(state, {"Cluster", "Beam", "Fuser", "Rocket", "Cluster", "Beam"});
}
BENCHMARK(BM_RunFrameMixedWeaponsB)->Unit(benchmark::kMicrosecond);
}  // namespace
