// Keeps its object moving along x with the main camera, so that a boss flies ahead of the ship
// while its animation and its own moves shift it on top of that.
#pragma once
#include "platform/Component.h"

class CameraPaceScript : public Component {
  GAME_COMPONENT(CameraPaceScript)
public:
  void OnEnable() override;
  // Adds the camera's x move since the last frame.
  void LateUpdate() override;

private:
  bool seen_ = false;
  float lastCameraX_ = 0;
};
