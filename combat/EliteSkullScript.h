// The skull marker that hangs 1.5 units below an elite and follows it.
#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class EliteSkullScript : public Component {
  GAME_COMPONENT(EliteSkullScript)
public:
  static constexpr float kDrop = 1.5f;

  Ref<GameObject> eliteToFollow;

  void Update() override;
};
