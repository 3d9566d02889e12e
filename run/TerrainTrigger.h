// An invisible trigger along the run's track. For now only the placement other parts of the
// game call exists, as a recorded call; the level layout completes this class.
#pragma once
#include <string>

#include "platform/Vector3.h"

class TerrainTrigger {
public:
  TerrainTrigger() = delete;
  // Places a trigger of `type` at `position` (recorded; not built yet).
  static void CreateTrigger(const std::string& type, const Vector3& position);
};
