// A ship's drop shadow: each frame it sits below and behind the ship it belongs to (its
// parent), pushed back along x by the environment's shadow offset.
#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class GameObject;

class ShadowFollowScript : public Component {
  GAME_COMPONENT(ShadowFollowScript)
public:
  // The x offset of every shadow: 40 in environments with the "BackGrad" backdrop, else 0.
  static int distanceX;

  // The parent's object, taken when the shadow is activated.
  Ref<GameObject> shipToFollow;

  void OnEnable() override;
  void Update() override;
};
