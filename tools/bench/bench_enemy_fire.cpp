// The run's peak load: 200 enemies in view, 50 of them firing particle guns at the ship, about
// 500 projectiles of the player's six turrets in flight and about 2,000 live enemy particles,
// every particle cast against the colliders. Reports the CPU time of one frame at 60 frames a
// second, and separately the physics step and the particle step of the same field, so the
// frame splits into physics, particles and the rest (game code and the engine's walks).
// The whole frame is also measured at two, four and eight times the load (the field grows to the
// right at the same density), so that a cost growing faster than the load shows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/Enemy_Stat.h"
#include "combat/ParticleSystem_Otherweapon.h"
#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "combat/TurretScript.h"
#include "content/EnemyContent.h"
#include "content/EnemyWeaponContent.h"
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
#include "platform/particles/ParticleDriver.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "run/ArcadeLoader.h"
#include "tools/bench/BenchRunStart.h"

namespace {
constexpr int kEnemies = 200;  // per unit of load
constexpr int kGunners = 50;
constexpr int kGunsPerGunner = 4;
constexpr int kTurrets = 6;
constexpr int kPlayerParticles = 500;
constexpr int kEnemyParticles = 2000;
constexpr char kGunner[] = "BenchGunner";

const TemplateRegistration kGunnerTemplate(kGunner, [] {
  GameObject* carrier = EnemyContent::Build(kGunner, Enemy_Stat::EnemyTypeList::Normal, 0.8f);
  EnemyWeaponContent::Arm(carrier, "Gun", kGunsPerGunner);
  return carrier;
});

struct Field {
  Player_Stat* ship = nullptr;
  std::vector<Enemy_Stat*> enemies;
  std::vector<ParticleSystem*> enemyGuns;
  std::vector<ParticleSystem*> playerStreams;
};

int Alive(const std::vector<ParticleSystem*>& systems) {
  int n = 0;
  for (ParticleSystem* ps : systems) n += ps->particleCount();
  return n;
}

void Tune(const std::vector<ParticleSystem*>& systems, int target) {
  const int alive = Alive(systems);
  if (alive <= 0) return;
  const float factor = static_cast<float>(target) / static_cast<float>(alive);
  for (ParticleSystem* ps : systems) ps->emission.rateOverTime = ps->emission.rateOverTime.constant() * factor;
}

Field Build(int load = 1) {
  StartRunBench(std::vector<std::string>(kTurrets, "Bolter"));
  Instantiate(Templates::Get("TreeConverter"));
  TreeConverter::instance->LoadTree();
  TreeConverter::instance->amountOfTurrets = kTurrets;
  auto* loader = GameObject::FindObjectOfType<ArcadeLoader>();
  for (int i = 0; i < 240 && !loader->loadingFinished(); ++i) Engine::Tick(1.0f / 60);

  Field field;
  field.ship = SpaceShipManager::instance->spaceShipInstance.get();
  field.ship->ChangeVelocity(Vector2(0, 0));
  GameObject::MainCamera()->GetComponent<CameraScript>()->StopCameraFollow();
  Engine::Tick(1.0f / 60);

  // A 20 x 10 grid across the view (20 more columns to the right per unit of load); the
  // right-most 5 columns of each 20 carry gun batteries.
  const Vector3 eye = Camera::main()->transform().position();
  for (int i = 0; i < kEnemies * load; ++i) {
    const int column = i / 10, row = i % 10;
    const bool gunner = column % 20 >= 20 - kGunners / 10;
    const Vector3 at(eye.x - 4 + 0.75f * static_cast<float>(column), -4.5f + 1.0f * static_cast<float>(row), 0);
    GameObject* carrier = StorageManager::NewInstantiate(Templates::Get(gunner ? kGunner : EnemyContent::kNormal), at,
                                                         Quaternion::identity(), nullptr);
    auto* enemy = carrier->GetChild(0)->GetComponent<Enemy_Stat>();
    enemy->InitEnemyStat(1e9f, 1, 0);
    field.enemies.push_back(enemy);
    if (!gunner) continue;
    // Firing without pause: each gun keeps its share of the field's enemy particles alive.
    for (const Ref<ParticleSystem>& gun : enemy->aux_Objects[0]->GetComponent<ParticleSystem_Otherweapon>()->gunList) {
      gun->main.loop = true;
      gun->main.startDelay = 0.0f;
      gun->emission.SetBursts({});
      gun->emission.rateOverTime =
          static_cast<float>(kEnemyParticles) / (kGunners * kGunsPerGunner) / gun->main.startLifetime.constant();
      gun->Play();
      field.enemyGuns.push_back(gun.get());
    }
  }
  // Every turret streams at an enemy, with enough particles for the field's player projectiles.
  size_t t = 0;
  for (const Ref<TurretScript>& turret : SpaceShipManager::instance->turretList) {
    turret->FireTurret(field.enemies[(t++ * 37) % kEnemies]);
    for (ParticleSystem* ps : turret->gameObject()->GetComponentsInChildren<ParticleSystem>()) {
      // Room for twice a stream's share, so that the cap never holds the field below its load.
      ps->main.maxParticles = std::max(ps->main.maxParticles, 2 * kPlayerParticles * load / kTurrets);
      ps->emission.rateOverTime =
          static_cast<float>(kPlayerParticles * load) / kTurrets / ps->main.startLifetime.constant();
      field.playerStreams.push_back(ps);
    }
  }
  // The field fills; the emission rates are tuned until the counts are the peak's (particles
  // that strike die early, so the rate that keeps a count alive depends on the field).
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < 90; ++i) {
      field.ship->lifePoints = field.ship->maxLifePoints;
      Engine::Tick(1.0f / 60);
    }
    Tune(field.playerStreams, kPlayerParticles * load);
    Tune(field.enemyGuns, kEnemyParticles * load);
  }
  for (int i = 0; i < 90; ++i) {
    field.ship->lifePoints = field.ship->maxLifePoints;
    Engine::Tick(1.0f / 60);
  }
  return field;
}

void Report(benchmark::State& state, const Field& field, int load = 1) {
  state.counters["enemies"] = static_cast<double>(field.enemies.size());
  state.counters["gunners"] = kGunners * load;
  state.counters["player_particles"] = Alive(field.playerStreams);
  state.counters["enemy_particles"] = Alive(field.enemyGuns);
  state.counters["load"] = load;
  if (Alive(field.enemyGuns) < kEnemyParticles * load / 2 || Alive(field.playerStreams) < kPlayerParticles * load / 2)
    state.SkipWithError(("the field is not at its peak load: " + std::to_string(Alive(field.playerStreams)) +
                         " player particles, " + std::to_string(Alive(field.enemyGuns)) + " enemy particles in " +
                         std::to_string(field.enemyGuns.size()) + " guns")
                            .c_str());
  Engine::Reset();
  SavableManager::ResetForTests();
}

// One whole frame, at the peak load times the argument.
void BM_PeakFrame(benchmark::State& state) {
  const int load = static_cast<int>(state.range(0));
  Field field = Build(load);
  for (auto _ : state) {
    field.ship->lifePoints = field.ship->maxLifePoints;  // the ship stays in the fight
    Engine::Tick(1.0f / 60);
  }
  Report(state, field, load);
}
BENCHMARK(BM_PeakFrame)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

// One physics step of the same field (the frame runs 0.83 of them on average at 60 fps).
void BM_PeakPhysicsStep(benchmark::State& state) {
  Field field = Build();
  for (auto _ : state) PhysicsWorld::Step(0.02f);
  Report(state, field);
}
BENCHMARK(BM_PeakPhysicsStep)->Unit(benchmark::kMicrosecond);

// One particle step of the same field: every system moved, emitted and cast.
void BM_PeakParticles(benchmark::State& state) {
  Field field = Build();
  for (auto _ : state) {
    field.ship->lifePoints = field.ship->maxLifePoints;
    ParticleDriver::StepAll();
  }
  Report(state, field);
}
BENCHMARK(BM_PeakParticles)->Unit(benchmark::kMicrosecond);

}  // namespace
