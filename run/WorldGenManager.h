// The level generator. For now it holds only the parent of temporary objects that the
// object pool uses; the level generator's issue completes this class.
#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class WorldGenManager : public Component {
  GAME_COMPONENT(WorldGenManager)
public:
  // The current scene's level generator: the first one created; a later one destroys its object.
  static inline Ref<WorldGenManager> instance;
  // Cached parent of temporary objects.
  static inline Ref<GameObject> tmpObjects;

  void Awake() override;

  // The parent of temporary objects (loot, bursts, texts, health bars, projectiles): the
  // scene object named "TMPObjects", found once and cached while it lives.
  static GameObject* TMPObjects();
};
