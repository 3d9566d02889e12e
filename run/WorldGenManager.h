// The level generator of both scenes. In the hub it shows the last biome's environment as the
// backdrop; in a run it chooses the biome sequence of the mission type, gives each biome its
// level and spawn rate, swaps the environment scenes, lays the biome out as terrain triggers
// and spawns its enemies, elites, marked enemies and walls with life and damage for the level.
// The biome sequence is in WorldGenManager.cpp, the layout and trigger actions in
// WorldGenLayout.cpp, the spawning in WorldGenSpawning.cpp.
#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"
#include "run/BiomeScript.h"
#include "run/GameObjectives.h"
#include "run/MissionType.h"

class ParticleSystem;
struct LayoutTrigger;
class Ship_Behaviour;
class Enemy_Stat;
struct MissionDetails;

class WorldGenManager : public Component {
  GAME_COMPONENT(WorldGenManager)
public:
  using MissionType = ::MissionType;

  // The current scene's level generator: the first one created; a later one destroys its object.
  static inline Ref<WorldGenManager> instance;
  // The mission type and start biome of the next run, written by the mission choice; the
  // zone played, read by the hub after the run. They outlive the scenes.
  static inline MissionType currentMissionType = MissionType::Run;
  static inline BiomeScript::BiomeEnum startSceneEnum = BiomeScript::BiomeEnum::No_Env;
  static inline int currentZonePlaying = 0;
  // Holders of live enemies, of enemies taken by attack drones and of triggers; the cached
  // parent of temporary objects.
  static inline Ref<GameObject> enemyList;
  static inline Ref<GameObject> markedEnemyList;
  static inline Ref<GameObject> triggersList;
  static inline Ref<GameObject> tmpObjects;
  // One flag per elite template: whether the player has unlocked it (built in the hub).
  static inline std::vector<bool> eliteIsAvailableList;

  // Display name of each zone by zone number (the hub's game-over panel reads it).
  std::vector<std::string> zoneNames;
  // Pickups and effects of the run.
  Ref<GameObject> healthGlobeGO, comboTextInGameGO, chestCGO, chestRGO, chestEGO, chestLGO;
  Ref<GameObject> clickableChestObjGO;
  Ref<GameObject> cloudsParticleSystem;
  Ref<ParticleSystem> cantClickParticleSystem;
  Ref<GameObject> eliteCorvetteAddModel;
  // Every elite; the first 4 characters of a template's name are its unlocking talent.
  std::vector<Ref<GameObject>> eliteEnemyModels;
  // The unlocked elites of this run.
  std::vector<Ref<GameObject>> elitesToInstantiateList;
  // The tutorial's single, pattern and elite enemies.
  std::vector<Ref<GameObject>> tutoEnemies;
  Ref<GameObject> wallTurretModel;
  // The biome being played or shown.
  Ref<BiomeScript> currentBiome;
  // The current biome's enemy templates, and the previous biome's until its "StartLevel".
  std::vector<Ref<GameObject>> currentHunterEnemyList, currentHammerEnemyList;
  Ref<GameObject> currentTurretEnemy;
  std::vector<Ref<GameObject>> oldHunterList, oldHammerList;
  Ref<GameObject> oldTurret;
  // Wall turrets spawned in this biome.
  std::vector<Ref<GameObject>> wallTurretList;
  // The environment scene now loaded.
  BiomeScript::BiomeEnum currentZoneSceneEnum = BiomeScript::BiomeEnum::No_Env;
  int markedCounter = 0;
  bool repeatLastBiome = false;
  bool wallSpawning = false;
  bool canUseEliteBoost = true;
  // The trigger template.
  Ref<GameObject> triggerTemplate;
  // The level of the next Infinity biome; biomes entered in a Run.
  int infiniteDiff = 75;
  int runDiff = 0;
  std::vector<Ref<ParticleSystem>> enemyExplosions;
  std::vector<Ref<ParticleSystem>> eliteExplosions;
  Ref<GameObject> defaultEnemyWeapon;
  Ref<GameObject> radioactiveBurst;
  // The run objects each arcade biome's layout places along the track (debris, shootable
  // weapons), with how many of each; and those placed in this biome, parked when the next
  // biome is laid out.
  struct RunObjectKind {
    Ref<GameObject> model;
    int perBiome = 0;
  };
  std::vector<RunObjectKind> runObjectsPerBiome;
  std::vector<Ref<GameObject>> placedRunObjects;
  // The animator controller hub enemies get.
  std::string IdleAnimator;
  int currentAnimNumber = 0;
  // The boss now alive (registered by the boss).
  Ref<Ship_Behaviour> currentBoss;
  // The enemy model groups: hunters of groups 1 to 3, the hammers and the turret.
  std::vector<Ref<GameObject>> hunterModelPlanet_01;
  std::vector<Ref<GameObject>> hunterModelPlanet_02;
  std::vector<Ref<GameObject>> hunterModelPlanet_03;
  std::vector<Ref<GameObject>> hammerModels;
  Ref<GameObject> turretModel;
  // The environment scene of a biome scene value (BiomeScript::GetSceneNameFromEnum; tests
  // name a scene that does not exist).
  std::string (*environmentSceneName)(BiomeScript::BiomeEnum) = &BiomeScript::GetSceneNameFromEnum;
  // Every biome on this object, in component order.
  std::vector<Ref<BiomeScript>> listOfAllBiomes;

  void Awake() override;

  // --- biome sequence (WorldGenManager.cpp) ---
  // The scene's start: holders, biomes, elites, the recap line, then the hub's backdrop or
  // the run's start menu.
  void InitWorldGenManager(bool idleScene);
  void CreateList();
  void TemporisedStartLevel(bool idleScene);
  void BiomeSelector(bool isIdle, bool isFirstBiome, int requestBiomeNumber);
  void BiomeSelectorIdle();
  // The next biome of the run; a second request for the first biome is ignored.
  void BiomeSelectorArcade(bool isFirstBiome, int requestBiomeNumber);
  // The start menu's boost: the first biome (a negative number: the mission's start biome).
  void CallBiomeSelectorBoost(int requestBiomeNumber);
  void StartAndAdaptNextBiome(BiomeScript* biomeToLoad, bool isFirst);
  void LaunchNextBiomeroutine(bool isFirst);
  Task EnterNextBiome(Ref<BiomeScript> nextBiome);
  BiomeScript* GetBiomeBySceneEnum(BiomeScript::BiomeEnum sceneEnum);
  BiomeScript* GetBiomeBySceneName(const std::string& sceneName);
  BiomeScript* GetBiomeByNumbers(int requestZoneNumber, int requestBiomeNumber);
  // The environment scene name of a uniformly chosen biome (the daily mission's refresh).
  static std::string GetRandomBiomeName();
  void ReplaceSceneColor();
  // The backdrop's scene shows the environment's picture.
  void ShowBackdropOf(const std::string& environment);
  void ReplaceSceneIllusion();
  void UpdateBiomeProgress();
  int CheckProgressForBoost();
  int GetCurrentPlayingZone() const;
  void RememberCurrentBiome();
  static GameObject* TMPObjects();
  void CallCantClick(const Vector2& mousePosition);
  void CallLightFlash(float, float) {}
  // Whether the run's first biome has been chosen.
  bool firstBiomeChosen() const { return firstBiomeChosen_; }
  // Whether a biome entry (scene swap and layout) is still running.
  bool enteringBiome() const { return enteringBiome_; }

  // --- layout and trigger actions (WorldGenLayout.cpp) ---
  Task CreateTriggersArcade();
  void CreateTriggersTuto();
  // Parks the previous biome's run objects still out and places this biome's.
  void PlaceRunObjects(const MissionDetails& mission);
  void InvokeTerrainMod(float _startPos, float levelDistance);
  // Runs one objective's terrain hook; an unknown hook or wrong arguments log and do nothing.
  void RunTerrainHook(const TerrainHookBinding& hook);
  void SetUp_SpecialEnemySpawnMission(int _enemyLocation);
  void SetUp_ValidatedPhaseMission(int _numberCap);
  void SetUp_MiniBossMission();
  void SetUp_BossMission();
  void SetUp_RadioactiveMission(int _numberOfSpawn);
  void SetUp_WallTurretsRegular(float _distanceOfSpawn);
  void SetUp_WallTurretsLines0(float _distanceOfSpawn);
  void SetUp_WallTurretsLines1(float _distanceOfSpawn);
  void SetUp_CollectMission(int _numberOfOres);
  void CreateAdditionalTriggers_TurretsMini(int terrainSize, int NbOfTurrets, int additionalX);
  void CreateAdditionalTriggers_TurretSquare(int terrainSize, int NbOfSquares, int additionalX);
  std::vector<std::string> CallCreateList(const std::string& stringToExplode) const;
  static std::string CallCreateTriggersFromList(const std::vector<std::string>& stringToCheck, int iteration);
  void TriggerStartLevel();
  void TriggerStartMission();
  void TriggerCallClouds() { CallClouds(true); }
  void TriggerStopClouds() { CallClouds(false); }
  void CallClouds(bool enable);
  void TriggerDisplayBoost();
  void TriggerStopBoost();
  void TriggerLeaveBoss();
  void TriggerFinalBeam();
  void TriggerCheckObj();
  void TriggerEndLevel();
  void TriggerTuto00();
  void TriggerTuto01();
  void TriggerTuto02();
  void TriggerTuto03();
  void TriggerTuto04();
  void TriggerTuto04text();
  void TriggerTuto05();
  void TriggerTuto07();
  void TriggerTuto08();
  void TriggerTuto09();
  void TriggerTuto10();

  // --- spawning (WorldGenSpawning.cpp) ---
  void EnemySpawnCall(const std::string& typeOfSpawn, bool isIdle);
  Task EnemySpawnEnum(std::string typeOfSpawn, bool isIdle);
  void TriggerEnemySpawn();
  void TriggerPatternSpawn();
  void TriggerEliteSpawn();
  void TriggerMarkedSpawn();
  void TriggerWall();
  void TriggerStopWall();
  void TriggerWallTurretsRegular();
  void TriggerWallTurretsLines(int col, int wid);
  // Life and damage for the current biome's level; an empty category is none.
  void EnemyStatsPerBiome(Ship_Behaviour* enemyToLevel, const std::string& enemyCategory);
  static void EnemyStatsPerIdle(Enemy_Stat* enemy);
  static int EnemyStatRessourceUpdate(Enemy_Stat*) { return 1; }
  int AmountOfEnemiesPerPattern() const;
  void AdaptEnemyList();
  void RemoveOldStorage();
  static void UpdateBoolListForElites();
  static void UpdateArcadeEliteList();
  Task WallSpawn();
  Task WallTurretSpawnLines(int numberOfColumn, int widthEachSide);
  Task WarningWallAudio();
  void SpawnWallTurretUnit(const Vector3& pos, int oneTwoInt);

private:
  const MissionDetails* Mission() const;
  // A trigger of each planned entry.
  static void CreateTriggers(const std::vector<LayoutTrigger>& triggers);
  // The level of the current biome (1 without one).
  int BiomeLevel() const;
  bool IsBoosting() const;
  GameObject* SpawnFromPool(const GameObject* original, const Vector3& position);
  Task SpawnPattern(bool isIdle);
  Task SpawnTutoPattern();

  bool firstBiomeChosen_ = false;
  bool enteringBiome_ = false;
};
