// The level generator. For now it holds the parent of temporary objects and the effect
// templates the enemies' deaths spawn; its preparation for a run is a recorded call. The
// level generator completes this class.
#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include <vector>

class ParticleSystem;

class WorldGenManager : public Component {
  GAME_COMPONENT(WorldGenManager)
public:
  // The current scene's level generator: the first one created; a later one destroys its object.
  static inline Ref<WorldGenManager> instance;
  // Cached parent of temporary objects.
  static inline Ref<GameObject> tmpObjects;

  // Effects and templates spawned by the enemies' deaths.
  std::vector<Ref<ParticleSystem>> enemyExplosions;
  std::vector<Ref<ParticleSystem>> eliteExplosions;
  Ref<GameObject> chestEGO;
  Ref<GameObject> radioactiveBurst;

  void Awake() override;
  // Prepares the level generator for the hub or a run (recorded; not built yet).
  void InitWorldGenManager(bool idle);

  // The parent of temporary objects (loot, bursts, texts, health bars, projectiles): the
  // scene object named "TMPObjects", found once and cached while it lives.
  static GameObject* TMPObjects();
};
