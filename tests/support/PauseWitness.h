// Test component that hears the application's pauses, as the game's components do, and keeps
// each one in order.
#pragma once
#include <vector>

#include "platform/Component.h"

class PauseWitness : public Component {
  GAME_COMPONENT(PauseWitness)
public:
  std::vector<bool> pauses;
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};
