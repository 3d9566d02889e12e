// A ship's speed trail: each physics step it is shown while the object moves faster than a
// threshold and stretched with its speed (up to 3), and hidden when it slows down.
#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

class SpriteRenderer;
class Transform;

class TrailSpriteScript : public Component {
  GAME_COMPONENT(TrailSpriteScript)
public:
  static constexpr float kMaxScale = 3.0f;

  // Speed (units per second at the 0.02 s step) at or below which the trail is hidden.
  float ruptureTreshold = 1;
  Vector3 lastPos;
  float lastScale = 0;
  Ref<Transform> selfTransform;
  // The first child, which shows the trail.
  Ref<Transform> trailTransform;
  float distanceDone = 0;
  Ref<SpriteRenderer> trailSR;
  bool shouldEmit = false;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
};
