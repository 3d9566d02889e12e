// A pickup of the run (health, tutorial and mission globes, chests). For now it holds the
// touch's collect call and the chest draw as recorded calls; the pickups complete this class.
#pragma once
#include "platform/Component.h"

class GameObject;

class IngameLoots : public Component {
  GAME_COMPONENT(IngameLoots)
public:
  // The player touched the pickup (recorded; not built yet).
  void CallLoot();
  // The chest template of a kill's drop, or null (recorded; no chest until the pickups exist).
  static GameObject* RandomChest();
};
