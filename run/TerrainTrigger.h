// An invisible trigger along the run's track: when the player's ship meets it, its type
// selects one of the 64 actions of the level generator, and the trigger goes back to the
// pool, so that every trigger acts at most once.
#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Vector3.h"

class Collider2D;
class WorldGenManager;

class TerrainTrigger : public Component {
  GAME_COMPONENT(TerrainTrigger)
public:
  // The action key; "Enemy" names no action.
  std::string triggerType = "Enemy";

  // A copy of the level generator's trigger template at `position` under "TriggersList",
  // named "Trigger_" + type. Nothing without a level generator or a template (a diagnostic).
  static void CreateTrigger(const std::string& newType, const Vector3& position);
  // Runs the action of `type` on the level generator; false (with the no-action line) for a
  // type that has none.
  static bool RunAction(WorldGenManager& level, const std::string& type);

  void OnTriggerEnter2D(Collider2D& other) override;
};
