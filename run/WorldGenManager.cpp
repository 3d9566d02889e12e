// The level generator's scene start, biome sequence, environment scenes, backdrop colours,
// lookups and zone progress.
#include "run/WorldGenManager.h"

#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/CameraScript.h"
#include "core/SavableManager.h"
#include "core/ShadowFollowScript.h"
#include "core/StorageManager.h"
#include "hub/MissionTracker.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Singleton.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "run/ActionTracker.h"
#include "run/ArcadeGameManager.h"
#include "run/ArcadeUIManager.h"

// Picks the biome to play, brings in its environment scene and sets the stage for its layout. In
// the hub the saved biome is chosen at once; in a run the start menu opens and the choice comes
// through CallBiomeSelectorBoost. Both go through LaunchNextBiomeroutine, which settles level,
// density and zone, and then EnterNextBiome, which swaps scenes over several frames, moves the
// ship back to the start, recolours the backdrop and lays out the triggers. currentBiome is what
// is being played, while currentZoneSceneEnum is the environment really loaded; the two can differ
// when a load fails.
GAME_OPERATION(WorldGenManager, CallBiomeSelectorBoost);

namespace {
// The statics that carry a mission between scenes start afresh with the engine.
const bool kResets = [] {
  // The lambda around this call runs while the program's statics are initialised, which is what
  // registers the hook. A further static that carries a mission between scenes has to be reset
  // here too.
  Engine::AddResetHook([] {
    WorldGenManager::currentMissionType = MissionType::Run;
    WorldGenManager::startSceneEnum = BiomeScript::BiomeEnum::No_Env;
    WorldGenManager::currentZonePlaying = 0;
    WorldGenManager::eliteIsAvailableList.clear();
  });
  return true;
}();
}  // namespace

void WorldGenManager::Awake() { ClaimSingleton(instance, this); }

// Looked up afresh at each call and null without a tracker or a mission, so callers test it before
// use.
const MissionDetails* WorldGenManager::Mission() const {
  return MissionTracker::instance ? MissionTracker::instance->currentMission() : nullptr;
}

int WorldGenManager::BiomeLevel() const { return currentBiome ? currentBiome->biomeLevel : 1; }

// --- scene start --------------------------------------------------------------

void WorldGenManager::InitWorldGenManager(bool idleScene) {
  // The holders come first because the biome entry started further down empties triggersList.
  CreateList();
  listOfAllBiomes.clear();
  // The order of the components matters: the first one listed is the fallback of the lookups and
  // of StartAndAdaptNextBiome.
  for (BiomeScript* b : gameObject()->GetComponents<BiomeScript>()) listOfAllBiomes.push_back(b);
  if (idleScene) {
    UpdateBoolListForElites();
  } else {
    UpdateArcadeEliteList();
    cloudsParticleSystem = GameObject::Find("Clouds_PS_Parent");
  }
  std::string objectives;
  if (ActionTracker::instance && ActionTracker::instance->currentGameObj)
    for (const GameObjectives& o : *ActionTracker::instance->currentGameObj) objectives += o.objName + ", ";
  const MissionDetails* mission = Mission();
  Log::Info("WORLDGEN RECAP: currentScene is [ ", idleScene ? "Idle Scene" : "Arcade Scene", " ], currentGameMode is [ ",
            MissionTypes::Name(currentMissionType), " ], requestedBiome is [ ", BiomeScript::EnumName(startSceneEnum),
            " ], missionName is [ ", mission ? mission->missionName : std::string("No mission"), " ], objectives are [ ",
            objectives, " ]!");
  TemporisedStartLevel(idleScene);
}

void WorldGenManager::CreateList() {
  enemyList = GameObject::Create("EnemyList", gameObject());
  markedEnemyList = GameObject::Create("MarkedEnemyList", gameObject());
  triggersList = GameObject::Create("TriggersList", gameObject());
}

void WorldGenManager::TemporisedStartLevel(bool idleScene) {
  // The hub enters its biome immediately. A run only opens the menu here and has no current biome
  // until one is requested.
  if (idleScene) {
    BiomeSelectorIdle();
    return;
  }
  Log::Info("Current possible biome skip is ", CheckProgressForBoost());
  if (ArcadeUIManager* display = ArcadeUIManager::instance.get())
    display->DisplayStartMenu("DESTROY EVERYTHING!", 0);
  else
    Log::Warn("WorldGenManager: no run display, the start menu cannot open");
}

// --- the biome sequence --------------------------------------------------------

void WorldGenManager::BiomeSelector(bool isIdle, bool isFirstBiome, int requestBiomeNumber) {
  if (isIdle)
    BiomeSelectorIdle();
  else
    BiomeSelectorArcade(isFirstBiome, requestBiomeNumber);
}

void WorldGenManager::BiomeSelectorIdle() {
  const int zone = SavableManager::SavedZoneNumber(), number = SavableManager::SavedBiomeNumber();
  // Both numbers must match; a biome with the right number in another zone does not count.
  for (const Ref<BiomeScript>& b : listOfAllBiomes)
    if (b && b->zoneNumber == zone && b->biomeNumber == number) {
      StartAndAdaptNextBiome(b.get(), false);
      return;
    }
  // A new save has played no biome yet (zone 0, biome 0): the backdrop is the first biome of
  // the first zone.
  BiomeScript* first = nullptr;
  // Finds the smallest pair, zone before biome: biome 5 of zone 0 wins over biome 1 of zone 2.
  // With an empty list it stays null, and LaunchNextBiomeroutine reports that.
  for (const Ref<BiomeScript>& b : listOfAllBiomes)
    if (b && (!first || b->zoneNumber < first->zoneNumber ||
              (b->zoneNumber == first->zoneNumber && b->biomeNumber < first->biomeNumber)))
      first = b.get();
  if (first)
    Log::Info("WorldGenManager: the save names no biome at zone ", zone, " and biome ", number,
              "; the backdrop shows biome ", first->biomeNumber, " of zone ", first->zoneNumber);
  StartAndAdaptNextBiome(first, false);
}

void WorldGenManager::CallBiomeSelectorBoost(int requestBiomeNumber) { BiomeSelectorArcade(true, requestBiomeNumber); }

void WorldGenManager::BiomeSelectorArcade(bool isFirstBiome, int requestBiomeNumber) {
  // Only the first choice is guarded; the later calls from TriggerEndLevel come once per biome and
  // must pass.
  if (isFirstBiome) {
    // A second tap or a second finger on the start button would enter a second biome on
    // top of the first, count the difficulty twice and lay the biome out twice.
    if (firstBiomeChosen_) {
      Log::Info("WorldGenManager: the run's first biome is already chosen; the request is ignored");
      return;
    }
    firstBiomeChosen_ = true;
  }
  if (listOfAllBiomes.empty()) {
    Log::Error("WORLDGEN ERROR: Still no valid biome");
    return;
  }
  // Infinity ignores zone, order and requested number, so the same biome may come up twice in a
  // row. The empty list was ruled out above, so there is an entry to draw.
  if (currentMissionType == MissionType::Infinity) {
    currentBiome = listOfAllBiomes[Random::Range(0, static_cast<int>(listOfAllBiomes.size()))];
    LaunchNextBiomeroutine(isFirstBiome);
    return;
  }
  if (isFirstBiome) {
    BiomeScript* start = GetBiomeBySceneEnum(startSceneEnum);
    // A negative number means the start scene's own biome. If that scene is biome 1 of zone 2, a
    // request of -1 gives biome 1 and a request of 3 gives biome 3, both in zone 2.
    const int number = requestBiomeNumber < 0 ? start->biomeNumber : requestBiomeNumber;
    StartAndAdaptNextBiome(GetBiomeByNumbers(start->zoneNumber, number), true);
    return;
  }
  BiomeScript* now = currentBiome ? currentBiome.get() : listOfAllBiomes.front().get();
  // The sequence stays in the zone and counts up by one. After the last biome of a zone
  // GetBiomeByNumbers finds no match, logs an error and returns the first listed biome.
  StartAndAdaptNextBiome(GetBiomeByNumbers(now->zoneNumber, now->biomeNumber + 1), false);
}

void WorldGenManager::StartAndAdaptNextBiome(BiomeScript* biomeToLoad, bool isFirst) {
  // A failed choice falls back to the first listed biome, so null gets through only when there is
  // none to offer.
  if (!biomeToLoad && !listOfAllBiomes.empty()) biomeToLoad = listOfAllBiomes.front().get();
  currentBiome = biomeToLoad;
  LaunchNextBiomeroutine(isFirst);
}

void WorldGenManager::LaunchNextBiomeroutine(bool isFirst) {
  if (!currentBiome) {
    Log::Error("WORLDGEN ERROR: Still no valid biome");
    if (listOfAllBiomes.empty()) return;
    currentBiome = listOfAllBiomes.front();
  }
  BiomeScript& biome = *currentBiome;
  // Written on every entry, since the same biome object can be entered again later as a following
  // one; the fixed triggers depend on it.
  biome.isFirstBiome = isFirst;
  const MissionDetails* m = Mission();
  switch (currentMissionType) {
    case MissionType::Run:
    case MissionType::Obj:
    case MissionType::Daily:
      // Without a mission the biome keeps its own level and spawn rate, and runDiff does not rise.
      if (!m) break;
      // A level or density below 1 means the mission does not set it. The values are written into
      // the biome object itself and stay there after this entry.
      if (m->missionLevel >= 1) biome.biomeLevel = m->missionLevel;
      if (m->enemyDensity >= 1) biome.enemySpawnRate = static_cast<float>(m->enemyDensity);
      if (currentMissionType == MissionType::Run) ++runDiff;
      break;
    case MissionType::Infinity:
      // The level is taken before the raise: starting from 1, successive biomes get 1, 4 and 7.
      biome.biomeLevel = infiniteDiff;
      biome.enemySpawnRate = 7;
      infiniteDiff += 3;
      break;
    case MissionType::Tuto:
      break;
  }
  // The zone is fixed with the first biome and kept for the rest of the run.
  if (isFirst) {
    if (currentMissionType == MissionType::Infinity)
      currentZonePlaying = 3;
    else if (currentMissionType == MissionType::Tuto)
      currentZonePlaying = 0;
    else
      currentZonePlaying = GetBiomeBySceneEnum(startSceneEnum)->zoneNumber;
  }
  // Comes after the switch so that the enemy list can be adapted to the level just settled.
  AdaptEnemyList();
  // The requested start scene is used up here. Clearing it any earlier would make the zone lookup
  // above search for No_Env.
  startSceneEnum = BiomeScript::BiomeEnum::No_Env;
  StartTask(EnterNextBiome(currentBiome));
}

Task WorldGenManager::EnterNextBiome(Ref<BiomeScript> nextBiome) {
  if (!nextBiome) co_return;
  // Stays true across all the waits below, until the scene swap and the trigger layout are both
  // finished.
  enteringBiome_ = true;
  Log::Info(nextBiome->biomeVisualName);
  const BiomeScript::BiomeEnum newScene = nextBiome->biomeScene;
  // Two biomes in a row may share an environment; the scene then stays, and only position, colours
  // and triggers are renewed.
  bool loaded = newScene == currentZoneSceneEnum;
  if (!loaded) {
    const std::string name = environmentSceneName(newScene);
    // Loaded additively, so the old environment remains until the new one is there and the scene
    // holding this object is not replaced.
    AsyncOperation load = SceneManager::LoadSceneAsync(name, LoadSceneMode::Additive);
    while (!load.isDone()) co_await NextFrame();
    if (Scene* scene = SceneManager::GetSceneByName(name)) {
      // The new scene becomes the active one before the old one is unloaded further down.
      SceneManager::SetActiveScene(scene);
      loaded = true;
    } else {
      // The biome is still played, in the environment that is already there.
      Log::Error("WorldGenManager: the environment scene '", name, "' did not load; the current one stays");
    }
  }
  // Unloads only a real predecessor: not after a failed load, which would leave no environment,
  // not when none was loaded yet, and not when old and new are the same scene.
  if (loaded && currentZoneSceneEnum != BiomeScript::BiomeEnum::No_Env && currentZoneSceneEnum != newScene) {
    AsyncOperation unload = SceneManager::UnloadSceneAsync(environmentSceneName(currentZoneSceneEnum));
    while (!unload.isDone()) co_await NextFrame();
  }
  if (ArcadeGameManager::instance) ReplaceSceneIllusion();
  // Must follow the unloading, because it finds its markers by name and could otherwise pick those
  // of the old environment.
  ReplaceSceneColor();
  if (loaded) {
    // Recorded only on success, so after a failed load the next biome still compares with the
    // scene really present.
    currentZoneSceneEnum = newScene;
    // The hub keeps its own backdrop; a run shows each biome's.
    if (ArcadeGameManager::instance) ShowBackdropOf(environmentSceneName(newScene));
  }
  if (GameObject* holder = triggersList.get())
    for (size_t i = 0; i < holder->childCount(); ++i) Destroy(holder->GetChild(i));
  // Puts a frame between the removal of the old triggers and the creation of the new ones. The hub
  // gets none, since it has no ArcadeGameManager.
  co_await NextFrame();
  if (ArcadeGameManager::instance) {
    if (currentMissionType == MissionType::Tuto)
      CreateTriggersTuto();
    else
      co_await CreateTriggersArcade();
  }
  enteringBiome_ = false;
}

// --- moving back to the start and the backdrop ----------------------------------

void WorldGenManager::ReplaceSceneIllusion() {
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  Player_Stat* ship = ships ? ships->spaceShipInstance.get() : nullptr;
  if (!ship) return;
  Transform& shipT = ship->transform();
  const Vector3 from = shipT.position();
  CameraScript* camera = GameObject::FindObjectOfType<CameraScript>();
  GameObject* cameraParent = camera ? camera->cameraParent.get() : nullptr;
  // The offsets have to be measured before the ship moves, here and for the drones below.
  const Vector3 cameraOffset = cameraParent ? cameraParent->transform().position() - from : Vector3();
  std::vector<std::pair<Ref<GameObject>, Vector3>> drones;
  for (const auto* list : {&ships->droneAttackList, &ships->droneShieldList})
    for (const Ref<GameObject>& d : *list)
      if (d) drones.push_back({d, d->transform().position() - from});

  const MissionDetails* m = Mission();
  // The ship restarts 10 units before the mission's startpos, at height 0: a startpos of 20 gives
  // x 10. A camera that was 5 units ahead of the ship then stands at 15.
  const Vector3 start(m ? static_cast<float>(m->startpos) - 10 : -10.0f, 0, 0);
  shipT.SetPosition(start);
  // The camera's depth is not carried over but set to -10.
  if (cameraParent) cameraParent->transform().SetPosition(Vector3(start.x + cameraOffset.x, start.y + cameraOffset.y, -10));
  for (auto& [drone, offset] : drones) drone->transform().SetPosition(start + offset);
}

void WorldGenManager::ReplaceSceneColor() {
  static const std::pair<const char*, const char*> kPairs[] = {
      {"GradientWater", "WaterLevel"}, {"GradientBack", "BackGrad"}, {"GradientBack2", "BackGrad2"}};
  // The gradients take their look from markers in the environment, matched by name; a gradient
  // that is not found or has no sprite is skipped.
  for (const auto& [gradientName, markerName] : kPairs) {
    GameObject* gradient = GameObject::Find(gradientName);
    SpriteRenderer* sprite = gradient ? gradient->GetComponent<SpriteRenderer>() : nullptr;
    if (!sprite) continue;
    GameObject* marker = GameObject::Find(markerName);
    SpriteRenderer* markerSprite = marker ? marker->GetComponent<SpriteRenderer>() : nullptr;
    if (!marker) {
      // An environment without the marker does not use this gradient. It is hidden, not destroyed,
      // so a later biome with the marker can show it again.
      sprite->SetEnabled(false);
      continue;
    }
    sprite->SetEnabled(true);
    if (markerSprite) sprite->SetColor(markerSprite->color());
    const Vector3 p = gradient->transform().position();
    // Only the depth comes from the marker; the gradient keeps its own x and y.
    gradient->transform().SetPosition(Vector3(p.x, p.y, marker->transform().position().z));
  }
  // The mere presence of the back marker decides the shadow distance, so this too has to run after
  // the scene swap.
  ShadowFollowScript::distanceX = GameObject::Find("BackGrad") ? 40 : 0;
}

void WorldGenManager::ShowBackdropOf(const std::string& environment) {
  GameObject* backdrop = GameObject::Find("BackdropScene");
  if (SpriteRenderer* sprite = backdrop ? backdrop->GetComponent<SpriteRenderer>() : nullptr)
    sprite->SetSprite("Backdrop_" + environment);
}

// --- lookups -------------------------------------------------------------------

BiomeScript* WorldGenManager::GetBiomeBySceneEnum(BiomeScript::BiomeEnum sceneEnum) {
  for (const Ref<BiomeScript>& b : listOfAllBiomes)
    if (b && b->biomeScene == sceneEnum) return b.get();
  Log::Error("WORLDGEN ERROR: No biome found for sceneEnum ", BiomeScript::EnumName(sceneEnum));
  return listOfAllBiomes.empty() ? nullptr : listOfAllBiomes.front().get();
}

BiomeScript* WorldGenManager::GetBiomeBySceneName(const std::string& sceneName) {
  const BiomeScript::BiomeEnum e = BiomeScript::GetEnumSceneFromstring(sceneName);
  for (const Ref<BiomeScript>& b : listOfAllBiomes)
    if (b && b->biomeScene == e) return b.get();
  Log::Error("WORLDGEN ERROR: No biome found for sceneName ", sceneName);
  return listOfAllBiomes.empty() ? nullptr : listOfAllBiomes.front().get();
}

BiomeScript* WorldGenManager::GetBiomeByNumbers(int requestZoneNumber, int requestBiomeNumber) {
  for (const Ref<BiomeScript>& b : listOfAllBiomes)
    if (b && b->zoneNumber == requestZoneNumber && b->biomeNumber == requestBiomeNumber) return b.get();
  Log::Error("WORLDGEN ERROR: No biome found for zone ", requestZoneNumber, " and biome ", requestBiomeNumber);
  return listOfAllBiomes.empty() ? nullptr : listOfAllBiomes.front().get();
}

std::string WorldGenManager::GetRandomBiomeName() {
  // Goes through the instance and falls back to the name of No_Env, so it can be called before a
  // generator exists.
  WorldGenManager* gen = instance.get();
  if (!gen || gen->listOfAllBiomes.empty()) return BiomeScript::GetSceneNameFromEnum(BiomeScript::BiomeEnum::No_Env);
  const Ref<BiomeScript>& b = gen->listOfAllBiomes[Random::Range(0, static_cast<int>(gen->listOfAllBiomes.size()))];
  return BiomeScript::GetSceneNameFromEnum(b ? b->biomeScene : BiomeScript::BiomeEnum::No_Env);
}

// --- zone progress ---------------------------------------------------------------

void WorldGenManager::UpdateBiomeProgress() {
  std::vector<int>* progress = SavableManager::ZoneProgress();
  if (!currentBiome || !progress) return;
  const int zone = currentBiome->zoneNumber;
  // A biome whose zone has no place in the save's progress is not recorded.
  if (zone < 0 || zone >= static_cast<int>(progress->size())) {
    Log::Warn("WorldGenManager: zone ", zone, " has no progress entry in the save; it is not recorded");
    return;
  }
  // Progress holds the highest biome number reached in the zone and does not go down: with 4
  // recorded, biome 2 changes nothing and biome 5 raises it to 5.
  if ((*progress)[zone] < currentBiome->biomeNumber) (*progress)[zone] = currentBiome->biomeNumber;
}

int WorldGenManager::CheckProgressForBoost() {
  std::vector<int>* progress = SavableManager::ZoneProgress();
  BiomeScript* start = listOfAllBiomes.empty() ? nullptr : GetBiomeBySceneEnum(startSceneEnum);
  int p = 0;
  if (progress && start && start->zoneNumber >= 0 && start->zoneNumber < static_cast<int>(progress->size()))
    p = (*progress)[start->zoneNumber];
  return std::min(p, 0);
}

// Infinity counts as zone 3, the value LaunchNextBiomeroutine also gives currentZonePlaying. A Run
// answers with its current biome's zone; -1 stands for the other mission types and for a Run
// without a biome.
int WorldGenManager::GetCurrentPlayingZone() const {
  if (currentMissionType == MissionType::Infinity) return 3;
  if (currentMissionType == MissionType::Run) return currentBiome ? currentBiome->zoneNumber : -1;
  return -1;
}

void WorldGenManager::RememberCurrentBiome() {
  Log::Info("Remember current Zone, called!");
  if (!currentBiome) return;
  // Zone and number are stored together because BiomeSelectorIdle looks the hub's backdrop up by
  // the pair.
  SavableManager::SetSavedZoneNumber(currentBiome->zoneNumber);
  SavableManager::SetSavedBiomeNumber(currentBiome->biomeNumber);
}

GameObject* WorldGenManager::TMPObjects() {
  // Searched on first use and kept; while the object is not found the search repeats at each call
  // and the result is null.
  if (!tmpObjects) tmpObjects = GameObject::Find("TMPObjects");
  return tmpObjects.get();
}

void WorldGenManager::CallCantClick(const Vector2& mousePosition) {
  if (ParticleSystem* effect = cantClickParticleSystem.get())
    StorageManager::ParticleInstantiate(effect, mousePosition, Quaternion::identity(), true, 0);
}
