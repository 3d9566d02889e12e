// The level generator's spawning: enemies by kind from the pool under "EnemyList", their
// life and damage for the level, the biome's enemy templates, the unlocked elites, walls and
// wall turrets.
#include "combat/BossPart_Stat.h"
#include "combat/Boss_Stat.h"
#include "combat/Boss_Stat_Reworked.h"
#include "combat/Enemy_Stat.h"
#include "core/AudioManager.h"
#include "core/MeshManager.h"
#include "core/SavableManager.h"
#include "core/StorageManager.h"
#include "core/TreeConverter.h"
#include "hub/IdleGameManager.h"
#include "hub/MissionTracker.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/render/MeshFilter.h"
#include "run/ActionTracker.h"
#include "run/ArcadeUIManager.h"
#include "run/EnemyStatScaling.h"
#include "run/PatternManager.h"
#include "run/ArcadeGameManager.h"
#include "run/TutorialUIManager.h"
#include "run/WorldGenManager.h"

namespace {

float CameraX() {
  const GameObject* camera = GameObject::MainCamera();
  return camera ? camera->transform().position().x : 0.0f;
}

// Child 0 carries the enemy and its animator; child 0 of that is the mesh.
GameObject* Body(GameObject* spawned) { return spawned && spawned->childCount() > 0 ? spawned->GetChild(0) : nullptr; }
// Null when either level of children is absent or the spawn itself failed, so the helpers below
// can be handed the result of a spawn unchecked.
GameObject* Mesh(GameObject* spawned) {
  GameObject* body = Body(spawned);
  return body && body->childCount() > 0 ? body->GetChild(0) : nullptr;
}
// Sets an absolute scale on the mesh alone; the root and the body keep theirs, and repeating the
// call does not add up.
void SetMeshScale(GameObject* spawned, float scale) {
  if (GameObject* mesh = Mesh(spawned)) mesh->transform().SetLocalScale(Vector3(scale, scale, scale));
}
void SetAnimation(GameObject* spawned, const char* parameter, int value) {
  GameObject* body = Body(spawned);
  if (Animator* a = body ? body->GetComponent<Animator>() : nullptr) a->SetInteger(parameter, value);
}
void Recolour(GameObject* spawned, const Vector2& cell) {
  GameObject* mesh = Mesh(spawned);
  // The model's mesh is on its picture, the model's child.
  MeshFilter* filter = mesh ? mesh->GetComponentInChildren<MeshFilter>(true) : nullptr;
  // Until there is art the models have no mesh, and so nothing to recolour.
  if (filter && filter->sharedMesh()) MeshManager::AssignNewMesh(filter, {cell, cell});
}
// Null for a boss, whose body carries another component. Callers pass the result on unchecked,
// because both stat methods return on null.
Enemy_Stat* EnemyOf(GameObject* spawned) {
  GameObject* body = Body(spawned);
  return body ? body->GetComponent<Enemy_Stat>() : nullptr;
}
void CountSpawn() {
  if (ActionTracker* tally = ActionTracker::instance.get()) tally->IncreaseNumberSpawnedEnemy();
}

// The talent level the player has for a code, from the save's talent string (records of a
// 4-character code and a 2-digit level); -1 when the code is not there.
int TalentLevel(const std::string& code) {
  // Records are read in steps of 6, so a code matches only at the start of a record, not across
  // two. For example "AB0112" holds code "AB01" at level 12. An incomplete record at the end is
  // ignored, and a level that is not two digits counts as no level.
  const std::string talents = SavableManager::StringTalentTree();
  for (size_t i = 0; i + 6 <= talents.size(); i += 6) {
    if (talents.compare(i, 4, code) != 0) continue;
    const char a = talents[i + 4], b = talents[i + 5];
    if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
    return (a - '0') * 10 + (b - '0');
  }
  return -1;
}

}  // namespace

bool WorldGenManager::IsBoosting() const {
  const ArcadeGameManager* run = ArcadeGameManager::instance.get();
  return run && run->IsBoosting();
}

// Every enemy and wall turret of this file is made here, under enemyList. A null template gives
// null, so each caller tests the result before using it.
GameObject* WorldGenManager::SpawnFromPool(const GameObject* original, const Vector3& position) {
  if (!original) return nullptr;
  return StorageManager::NewInstantiate(original, position, Quaternion::identity(), enemyList.get());
}

// --- stats -------------------------------------------------------------------------

void WorldGenManager::EnemyStatsPerBiome(Ship_Behaviour* enemyToLevel, const std::string& enemyCategory) {
  if (!enemyToLevel) return;
  // A boss part takes its base damage from a different getter than other ships, so the cast has to
  // come before the scaling.
  auto* part = dynamic_cast<BossPart_Stat*>(enemyToLevel);
  const int baseDamage = part ? part->InitDamageOnAwake() : enemyToLevel->InitDamage();
  const ScaledStats s = EnemyStatScaling::Scale(enemyCategory, BiomeLevel(), enemyToLevel->InitLifePoints(), baseDamage);
  // The type decides which results are applied: an ordinary enemy gets rounded life and damage, a
  // boss part only damage, and a reworked boss only life, unrounded. A boss's damage therefore has
  // to be scaled through its parts, as the "Marked" spawn does.
  if (auto* enemy = dynamic_cast<Enemy_Stat*>(enemyToLevel)) {
    enemy->InitEnemyStat(static_cast<float>(s.lifeRounded), s.damage, 1);
  } else if (part) {
    part->SetDamage(s.damage);
  } else if (auto* boss = dynamic_cast<Boss_Stat_Reworked*>(enemyToLevel)) {
    boss->SetMaxLifePoints(s.life);
    boss->SetLifePoints(s.life);
  }
}

// Hub enemies have a fixed 10 life, whatever the level of the biome shown as the backdrop.
void WorldGenManager::EnemyStatsPerIdle(Enemy_Stat* enemy) {
  if (!enemy) return;
  enemy->SetMaxLifePoints(10);
  enemy->SetLifePoints(10);
}

// The upper bound of Range is exclusive, so levels 1 to 3 give 4 or 6 enemies, levels 4 and 5 give
// 4, 6 or 8, and any other level gives 6 or 8. The count is always even.
int WorldGenManager::AmountOfEnemiesPerPattern() const {
  const int level = BiomeLevel();
  if (level >= 1 && level <= 3) return 2 * Random::Range(2, 4);
  if (level == 4 || level == 5) return 2 * Random::Range(2, 5);
  return 2 * Random::Range(3, 5);
}

// --- spawn kinds -------------------------------------------------------------------

void WorldGenManager::EnemySpawnCall(const std::string& typeOfSpawn, bool isIdle) {
  StartTask(EnemySpawnEnum(typeOfSpawn, isIdle));
}

// A spawn trigger reached during the boost is dropped, not postponed; the pattern trigger below
// works the same way.
void WorldGenManager::TriggerEnemySpawn() {
  if (!IsBoosting()) StartTask(EnemySpawnEnum("Single", false));
}

void WorldGenManager::TriggerPatternSpawn() {
  if (!IsBoosting()) StartTask(EnemySpawnEnum("Pattern", false));
}

// Elites are also held back while a talent chain is running.
void WorldGenManager::TriggerEliteSpawn() {
  const bool chain = TreeConverter::instance && TreeConverter::instance->IsChainRunning();
  if (!IsBoosting() && !chain) StartTask(EnemySpawnEnum("Elite", false));
}

// Unlike the other spawn triggers this one ignores the boost, so passing it while boosting still
// brings the mission's enemy.
void WorldGenManager::TriggerMarkedSpawn() { StartTask(EnemySpawnEnum("Marked", false)); }

// The kind is taken by value because the task outlives the call that started it: a reference could
// dangle once the task has waited. An unknown kind spawns nothing.
Task WorldGenManager::EnemySpawnEnum(std::string typeOfSpawn, bool isIdle) {
  const std::string& kind = typeOfSpawn;
  if (kind == "Single") {
    // Single enemies need an IdleGameManager; without one the request ends here with nothing
    // spawned.
    if (currentHunterEnemyList.empty() || !IdleGameManager::instance) co_return;
    const GameObject* model = currentHunterEnemyList[Random::Range(0, static_cast<int>(currentHunterEnemyList.size()))].get();
    // Steps through 0, 1 and 2 so that successive enemies differ: from 0 the next ones get 1, 2,
    // then 0 again. It advances even if the spawn then fails.
    currentAnimNumber = currentAnimNumber + 1 >= 3 ? 0 : currentAnimNumber + 1;
    GameObject* made = SpawnFromPool(model, Vector3(12, 2, 0));
    if (!made) co_return;
    SetAnimation(made, "AnimationNumber", currentAnimNumber);
    made->transform().SetLocalScale(Vector3(1, 1, 1));
    SetMeshScale(made, 1.3f);
    Enemy_Stat* enemy = EnemyOf(made);
    if (isIdle)
      EnemyStatsPerIdle(enemy);
    else
      EnemyStatsPerBiome(enemy, "Normal");
    if (enemy) {
      enemy->additionalVect = Vector3(12, 2, 0);
      enemy->shouldBeMirrored = false;
    }
  } else if (kind == "Pattern") {
    co_await SpawnPattern(isIdle);
  } else if (kind == "Elite") {
    // The list is empty when the player has unlocked no elite, which is a normal state and not an
    // error.
    if (elitesToInstantiateList.empty()) {
      Log::Info("Impossible de faire apparaître un élite car la liste est vide");
      co_return;
    }
    const GameObject* model = elitesToInstantiateList[Random::Range(0, static_cast<int>(elitesToInstantiateList.size()))].get();
    GameObject* made = SpawnFromPool(model, Vector3(CameraX() + 12, 0, 0));
    if (!made) co_return;
    EnemyStatsPerBiome(EnemyOf(made), "Elite");
    SetMeshScale(made, 1.5f);
    CountSpawn();
    if (isIdle) Log::Warn("Anomalie : Un élite ne peux pas apparaître pendant la phase d'Idle");
  } else if (kind == "Marked") {
    const MissionDetails* m = Mission();
    if (!m || !m->specialEnemy) co_return;
    GameObject* model = m->specialEnemy.get();
    // The distance is read from the template because the position is needed before the copy
    // exists. Only a reworked boss defines one; other special enemies appear 12 units ahead of the
    // camera.
    Boss_Stat_Reworked* bossModel = Body(model) ? Body(model)->GetComponent<Boss_Stat_Reworked>() : nullptr;
    const float d = bossModel ? bossModel->spawnDistance : 12.0f;
    GameObject* made = SpawnFromPool(model, Vector3(CameraX() + d, 0, 0));
    if (!made) co_return;
    GameObject* body = Body(made);
    // The special enemy can be one of three kinds, tried in turn: an ordinary enemy, a reworked
    // boss with its list of parts, or a phased boss whose parts are listed by phase.
    if (Enemy_Stat* enemy = EnemyOf(made)) {
      EnemyStatsPerBiome(enemy, "Elite");
    } else if (Boss_Stat_Reworked* boss = body ? body->GetComponent<Boss_Stat_Reworked>() : nullptr) {
      EnemyStatsPerBiome(boss, "Elite");
      for (const Ref<BossPart_Stat>& p : boss->bossParts) EnemyStatsPerBiome(p.get(), "Elite");
    } else if (Boss_Stat* phased = body ? body->GetComponent<Boss_Stat>() : nullptr) {
      // A phased boss keeps its own life; its parts' attacks grow with the biome.
      for (int phase = 0; phase <= 3; ++phase)
        for (BossPart_Stat* p : phased->PartsOf(phase)) EnemyStatsPerBiome(p, "Elite");
    }
    // Reached only when a copy was really made, so failed spawns are not counted.
    ++markedCounter;
  } else if (kind == "TutoSingle" || kind == "TutoElite") {
    TutorialUIManager* tutorial = TutorialUIManager::instance.get();
    // The tutorial templates are ordered single, pattern, elite; index 1 belongs to
    // SpawnTutoPattern.
    const size_t index = kind == "TutoSingle" ? 0 : 2;
    if (!tutorial || tutoEnemies.size() <= index) co_return;
    GameObject* made = SpawnFromPool(tutoEnemies[index].get(), Vector3(CameraX() + 12, 0, 0));
    if (!made) co_return;
    if (index == 0) Recolour(made, Vector2(5, 3));
    SetMeshScale(made, 1.3f);
    // Tutorial enemies get fixed life, 25 for the single and 50 for the elite, and bypass the
    // level scaling.
    if (Enemy_Stat* enemy = EnemyOf(made)) enemy->InitEnemyStat(index == 0 ? 25.0f : 50.0f, 1, 0);
    if (index == 0 && Body(made)) tutorial->CallEnemyTransform(&Body(made)->transform());
  } else if (kind == "TutoPattern") {
    co_await SpawnTutoPattern();
  }
}

// Spawns one formation from a single template: the model, the number and the animation are drawn
// once before the loop, so all its members match.
Task WorldGenManager::SpawnPattern(bool isIdle) {
  if (currentHunterEnemyList.empty()) co_return;
  // Held as a Ref of its own, not a reference into the list: the biome can change during the
  // waits, which replaces the list and may destroy the template. The loop tests it again on each
  // pass for that reason.
  const Ref<GameObject> model = currentHunterEnemyList[Random::Range(0, static_cast<int>(currentHunterEnemyList.size()))];
  const int n = AmountOfEnemiesPerPattern();
  const Enemy_Stat* modelEnemy = EnemyOf(model.get());
  const bool hunter = modelEnemy && modelEnemy->EnemyMovement == Enemy_Stat::EnemyMovementList::Hunter;
  // Hunters share one of the animations 0 to 6; other movement types use 0.
  const int animation = hunter ? Random::Range(0, 7) : 0;
  for (int i = 0; i < n; ++i) {
    if (!model) co_return;
    GameObject* made = SpawnFromPool(model.get(), Vector3(0, 0, 0));
    if (made) {
      SetAnimation(made, "AnimationNumber", animation);
      SetMeshScale(made, 1.3f);
      if (isIdle)
        EnemyStatsPerIdle(EnemyOf(made));
      else
        EnemyStatsPerBiome(EnemyOf(made), "Normal");
      CountSpawn();
    }
    // Gives control back between two enemies, so the formation is not created in one go.
    co_await WaitSeconds(0);
  }
}

Task WorldGenManager::SpawnTutoPattern() {
  TutorialUIManager* tutorial = TutorialUIManager::instance.get();
  if (!tutorial || tutoEnemies.size() < 2) co_return;
  Ref<GameObject> first;
  for (int i = 0; i < 5; ++i) {
    // Fetched again on each pass, since the tutorial interface may have gone during the wait.
    Ref<TutorialUIManager> tutor = TutorialUIManager::instance;
    // The five enemies form a column from top to bottom, at heights 2, 1, 0, -1 and -2. The camera
    // is read each time, so the column keeps its distance if the camera moves.
    GameObject* made = SpawnFromPool(tutoEnemies[1].get(), Vector3(CameraX() + 12, 2.0f - static_cast<float>(i), 0));
    if (made) {
      Recolour(made, Vector2(5, 3));
      SetMeshScale(made, 1.3f);
      if (Enemy_Stat* enemy = EnemyOf(made)) enemy->InitEnemyStat(25, 1, 0);
      if (i == 0) first = made;
      // The third enemy, at height 0, is the middle of the column and stands for the whole
      // pattern.
      if (tutor && i == 2 && Body(made)) tutor->CallEnemyTransform(&Body(made)->transform());
      GameObject* firstBody = Body(first.get());
      // Pairs the first enemy with the newest one, so the last call spans the full column. If the
      // first spawn failed, no pair is reported.
      if (tutor && firstBody && Body(made)) tutor->CallEnemyTransformPattern(&firstBody->transform(), &Body(made)->transform());
    }
    co_await WaitSeconds(0.1f);
  }
}

// --- the biome's templates -----------------------------------------------------------

void WorldGenManager::AdaptEnemyList() {
  BiomeScript* biome = currentBiome.get();
  if (!biome) return;
  biome->CallInitModel();
  // Without new models the current templates stay in use; moving them to "old" would free
  // them at the next "StartLevel" while formations still copy them.
  if (biome->hunterEnemyList.empty() || biome->hammerEnemyList.empty()) return;
  // The outgoing templates are kept, since formations may still copy them, until RemoveOldStorage
  // frees them. That has to run between two changes of biome: these assignments overwrite whatever
  // the old lists still hold.
  oldHunterList = std::move(currentHunterEnemyList);
  oldHammerList = std::move(currentHammerEnemyList);
  oldTurret = currentTurretEnemy;
  // A moved-from vector has no guaranteed content, so both lists are emptied before being
  // refilled.
  currentHunterEnemyList.clear();
  currentHammerEnemyList.clear();
  currentTurretEnemy = nullptr;

  const bool idle = static_cast<bool>(IdleGameManager::instance);
  auto make = [&](const Ref<GameObject>& model, const std::string& name, const Vector2& cell) -> Ref<GameObject> {
    // A missing model still takes its place in the list as an empty Ref, so users of the lists
    // must expect null entries.
    if (!model) return {};
    GameObject* copy = Instantiate(model.get(), Vector3(-20, 0, 0), Quaternion::identity(), TMPObjects());
    if (!copy) return {};
    // The copy is recoloured, named and switched off before its pool is made from it.
    Recolour(copy, cell);
    if (idle && !IdleAnimator.empty())
      if (Animator* a = Body(copy) ? Body(copy)->GetComponent<Animator>() : nullptr) a->SetRuntimeAnimatorController(IdleAnimator);
    copy->SetName(name);
    copy->SetActive(false);
    // Its pool is made with it, so that the biome after next removes it whether or not a
    // formation ever copied this model.
    if (StorageManager* pool = StorageManager::instance.get()) pool->UniqueStorageCreation(copy);
    return copy;
  };
  // The index keeps names distinct within a biome: the second hunter is the visual name followed
  // by "1_Hunter".
  for (size_t i = 0; i < biome->hunterEnemyList.size(); ++i)
    currentHunterEnemyList.push_back(make(biome->hunterEnemyList[i], biome->biomeVisualName + std::to_string(i) + "_Hunter", Vector2(5, 3)));
  for (size_t i = 0; i < biome->hammerEnemyList.size(); ++i)
    currentHammerEnemyList.push_back(make(biome->hammerEnemyList[i], biome->biomeVisualName + std::to_string(i) + "_Hammer", Vector2(3, 3)));
  currentTurretEnemy = make(biome->turretEnemy, biome->biomeVisualName + "0_Turret", Vector2(3, 2));
  // The hub has no formation manager.
  if (PatternManager* patterns = PatternManager::instance.get())
    patterns->PatternManagerAdaptList(currentHunterEnemyList, currentHammerEnemyList, currentTurretEnemy);
}

void WorldGenManager::RemoveOldStorage() {
  // The pool goes first, while the template that identifies it still exists. Clearing the Ref
  // makes a second call harmless, which matters for oldTurret as no list is cleared for it.
  auto drop = [](Ref<GameObject>& t) {
    if (!t) return;
    StorageManager::RemoveStorage(t.get());
    Destroy(t.get());
    t = nullptr;
  };
  for (Ref<GameObject>& t : oldHunterList) drop(t);
  for (Ref<GameObject>& t : oldHammerList) drop(t);
  drop(oldTurret);
  oldHunterList.clear();
  oldHammerList.clear();
}

// --- unlocked elites -------------------------------------------------------------------

void WorldGenManager::UpdateBoolListForElites() {
  // Builds one flag per template, in the same order, because UpdateArcadeEliteList matches the two
  // lists by index; a null template still adds a false. Only a talent level of exactly 1 unlocks.
  // Without a generator the list stays empty, which locks every elite.
  eliteIsAvailableList.clear();
  WorldGenManager* level = instance.get();
  if (!level) return;
  // A code the player has no level for counts as not unlocked.
  for (const Ref<GameObject>& elite : level->eliteEnemyModels)
    eliteIsAvailableList.push_back(elite && TalentLevel(elite->name().substr(0, 4)) == 1);
}

// Appends without clearing, so a second call on the same generator would enter each unlocked elite
// twice and skew the draw.
void WorldGenManager::UpdateArcadeEliteList() {
  WorldGenManager* level = instance.get();
  if (!level) return;
  for (size_t i = 0; i < level->eliteEnemyModels.size(); ++i)
    // A list shorter than the templates leaves the rest locked.
    if (i < eliteIsAvailableList.size() && eliteIsAvailableList[i]) level->elitesToInstantiateList.push_back(level->eliteEnemyModels[i]);
}

// --- walls -----------------------------------------------------------------------------

void WorldGenManager::TriggerWall() {
  // A wall already under way ignores further triggers until TriggerStopWall.
  if (wallSpawning || IsBoosting()) return;
  if (ArcadeUIManager* display = ArcadeUIManager::instance.get()) display->CallWarningUI();
  StartTask("WarningWallAudio", WarningWallAudio());
  // Set before the task starts because it is the condition of WallSpawn's loop.
  wallSpawning = true;
  StartTask("WallSpawn", WallSpawn());
}

// The loop ends at its next test of the flag. Stopping during the initial delay means no wall
// piece appears.
void WorldGenManager::TriggerStopWall() {
  wallSpawning = false;
  canUseEliteBoost = true;
}

// Four alarms, half a second apart in real time, so a changed game speed does not stretch them. At
// normal speed the last sounds at 1.5 seconds, well before the first wall piece at 4.
Task WorldGenManager::WarningWallAudio() {
  for (int i = 0; i < 4; ++i) {
    AudioManager::Play("WallAlarm");
    co_await WaitRealSeconds(0.5f);
  }
}

Task WorldGenManager::WallSpawn() {
  co_await WaitSeconds(4);
  while (wallSpawning) {
    // One piece in four, on average, is "Wall_02".
    if (PatternManager* patterns = PatternManager::instance.get())
      patterns->CallCreatePattern(Random::Range(0, 4) == 0 ? "Wall_02" : "Wall_01", 0);
    // The level is read again for each piece: up to level 3 that is 4 pieces a second, above it
    // between 6 and 7.
    co_await WaitSeconds(BiomeLevel() <= 3 ? 0.25f : 0.15f);
  }
}

void WorldGenManager::TriggerWallTurretsRegular() {
  if (PatternManager* patterns = PatternManager::instance.get()) patterns->CallCreatePattern("Turret_01", BiomeLevel() > 2 ? 1 : 0);
}

void WorldGenManager::TriggerWallTurretsLines(int col, int wid) { StartTask(WallTurretSpawnLines(col, wid)); }

Task WorldGenManager::WallTurretSpawnLines(int numberOfColumn, int widthEachSide) {
  // Each column holds twice widthEachSide turrets, placed from the edges inwards on alternating
  // sides. With a width of 2 the heights are -4.5, 4, -3.5 and 3.
  for (int l = 0; l < numberOfColumn; ++l)
    for (int i = 0; i < 2 * widthEachSide; ++i) {
      const float s = i % 2 == 0 ? -1.0f : 1.0f;
      SpawnWallTurretUnit(Vector3(CameraX() + 12 + static_cast<float>(l), s * (4.5f - 0.5f * static_cast<float>(i)), 0), l);
      // One turret is made per frame. The camera is read for each, so a moving camera shifts the
      // later ones along the track.
      co_await NextFrame();
    }
}

void WorldGenManager::SpawnWallTurretUnit(const Vector3& pos, int oneTwoInt) {
  GameObject* made = SpawnFromPool(wallTurretModel.get(), pos);
  if (!made) return;
  EnemyStatsPerBiome(EnemyOf(made), "Turret");
  // The value is the column number from WallTurretSpawnLines, so whole columns alternate: even
  // ones start with 1, odd ones with 0.
  SetAnimation(made, "StartTop", oneTwoInt % 2 == 0 ? 1 : 0);
  wallTurretList.push_back(made);
  if (ActionTracker* tally = ActionTracker::instance.get()) tally->IncreaseNumberSpawnedTurret();
}
