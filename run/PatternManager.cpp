#include "run/PatternManager.h"

#include "combat/Enemy_Stat.h"
#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/StorageManager.h"
#include "platform/Log.h"
#include "platform/Numerics.h"
#include "platform/Random.h"
#include "platform/Singleton.h"
#include "platform/Transform.h"
#include "run/ActionTracker.h"
#include "run/WorldGenManager.h"

void PatternManager::Awake() {
  if (ClaimSingleton(instance, this))
    Log::Info("PatternManager: the formations are not built yet; each formation is a plain line of enemies");
}

void PatternManager::PatternManagerAdaptList(const std::vector<Ref<GameObject>>& hunters,
                                             const std::vector<Ref<GameObject>>& hammers, const Ref<GameObject>& turret) {
  hunterEnemyList = hunters;
  hammerEnemyList = hammers;
  turretEnemy = turret;
}

void PatternManager::CallCreatePattern(const std::string& patternName, int difficulty) {
  startedPatterns.push_back(patternName + "/" + std::to_string(difficulty));
  const std::string family = patternName.substr(0, patternName.find('_'));
  int number = 1;
  if (patternName.size() > family.size() + 1) Numerics::TryParseInt(patternName.substr(family.size() + 1), number);
  const std::vector<Ref<GameObject>>& pool = family == "Hammer" ? hammerEnemyList : hunterEnemyList;
  const GameObject* model = nullptr;
  if (family == "Turret")
    model = turretEnemy.get();
  else if (!pool.empty())
    model = pool[static_cast<size_t>(std::max(number - 1, 0)) % pool.size()].get();
  WorldGenManager* level = WorldGenManager::instance.get();
  Player_Stat* ship = SpaceShipManager::instance ? SpaceShipManager::instance->spaceShipInstance.get() : nullptr;
  if (!model || !level || !ship) return;

  const char* category = family == "Turret" ? "Turret" : family == "Wall" ? "Wall" : "Normal";
  const int members = family == "Wall" ? 1 : family == "Turret" ? 2 : family == "Hammer" ? 3 : 4;
  const float x = ship->transform().position().x + kAheadOfShip;
  for (int i = 0; i < members; ++i) {
    const float y = family == "Wall" ? Random::Range(-4.5f, 4.5f)
                                     : (static_cast<float>(i) - static_cast<float>(members - 1) / 2) * 2.5f;
    GameObject* made = StorageManager::NewInstantiate(model, Vector3(x, y, 0), Quaternion::identity(),
                                                      WorldGenManager::enemyList.get());
    if (!made) continue;
    Enemy_Stat* enemy = made->GetComponentInChildren<Enemy_Stat>();
    if (enemy) level->EnemyStatsPerBiome(enemy, category);
    members_.push_back(made);
    if (ActionTracker* tally = ActionTracker::instance.get()) tally->IncreaseNumberSpawnedEnemy();
  }
}

void PatternManager::Update() {
  const GameObject* camera = GameObject::MainCamera();
  if (!camera) return;
  const float behind = camera->transform().position().x - kParkBehindCamera;
  for (size_t i = 0; i < members_.size();) {
    GameObject* m = members_[i].get();
    if (m && m->activeInHierarchy() && m->transform().position().x >= behind) {
      ++i;
      continue;
    }
    if (m && m->activeInHierarchy()) StorageManager::NewDestroy(m, 0);
    members_[i] = members_.back();
    members_.pop_back();
  }
}
