// The data of one hull model: its three stat multipliers, where its turrets and engine trails
// sit, and its shadow. Each hull template carries one, and so does the ship's turret carrier.
#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Vector3.h"

class TurretsLocation : public Component {
  GAME_COMPONENT(TurretsLocation)
public:
  float shipAtkMultiplier = 0.5f;
  float shipDefMultiplier = 0.5f;
  float shipSpecMultiplier = 0.5f;
  // Local turret positions by slot 0 to 5.
  std::vector<Vector3> turretsLocations;
  // Local positions of the engine trails.
  std::vector<Vector3> trailsLocations;
  // Name of the shadow sprite.
  std::string shadowModel;
};
