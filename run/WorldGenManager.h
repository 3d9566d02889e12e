// The level generator. For now it holds the parent of temporary objects and the effect
// templates the enemies' deaths spawn; its preparation for a run is a recorded call. The
// level generator completes this class.
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "run/BiomeScript.h"
#include "run/MissionType.h"

class ParticleSystem;

class WorldGenManager : public Component {
  GAME_COMPONENT(WorldGenManager)
public:
  // The current scene's level generator: the first one created; a later one destroys its object.
  static inline Ref<WorldGenManager> instance;
  // The mission type and start biome of the next run, written by the mission choice; the
  // zone played, read by the hub after the run. They outlive the scenes.
  static inline MissionType currentMissionType = MissionType::Run;
  static inline BiomeScript::BiomeEnum startSceneEnum = BiomeScript::BiomeEnum::No_Env;
  static inline int currentZonePlaying = 0;
  // Cached parent of temporary objects.
  static inline Ref<GameObject> tmpObjects;

  // The enemy model groups: hunters of groups 1 to 3, the hammers and the turret.
  std::vector<Ref<GameObject>> hunterModelPlanet_01;
  std::vector<Ref<GameObject>> hunterModelPlanet_02;
  std::vector<Ref<GameObject>> hunterModelPlanet_03;
  std::vector<Ref<GameObject>> hammerModels;
  Ref<GameObject> turretModel;
  // Effects and templates spawned by the enemies' deaths.
  std::vector<Ref<ParticleSystem>> enemyExplosions;
  std::vector<Ref<ParticleSystem>> eliteExplosions;
  Ref<GameObject> healthGlobeGO, comboTextInGameGO, chestCGO, chestRGO, chestEGO, chestLGO;
  Ref<GameObject> radioactiveBurst;

  void Awake() override;
  // Prepares the level generator for the hub or a run (recorded; not built yet).
  void InitWorldGenManager(bool idle);
  // The zone played, for the hub: recorded until the biome sequence is built (-1).
  int GetCurrentPlayingZone() const;
  // Stores the current biome in the save: recorded until the biome sequence is built.
  void RememberCurrentBiome();

  // The parent of temporary objects (loot, bursts, texts, health bars, projectiles): the
  // scene object named "TMPObjects", found once and cached while it lives.
  static GameObject* TMPObjects();
};
