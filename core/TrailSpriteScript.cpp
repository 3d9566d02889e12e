#include "core/TrailSpriteScript.h"

#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// Distance per step turned into speed at the 0.02 s physics step.
constexpr float kStepsPerSecond = 20.0f;
// The trail is rescaled only when the speed leaves this band around the last scale.
constexpr float kLowBand = 0.8f;
constexpr float kHighBand = 1.2f;
}  // namespace

void TrailSpriteScript::Awake() {
  selfTransform = &transform();
  if (transform().childCount() > 0) {
    trailTransform = transform().GetChild(0);
    trailSR = trailTransform->GetComponent<SpriteRenderer>();
  }
}

void TrailSpriteScript::Start() { lastPos = transform().position(); }

void TrailSpriteScript::FixedUpdate() {
  const Vector3 position = transform().position();
  distanceDone = Vector3::Distance(lastPos, position);
  const float speed = kStepsPerSecond * distanceDone;
  if (speed <= ruptureTreshold) {
    if (shouldEmit) {
      if (trailSR) trailSR->SetEnabled(false);
      shouldEmit = false;
    }
  } else {
    if (!shouldEmit) {
      if (trailSR) trailSR->SetEnabled(true);
      shouldEmit = true;
    }
    if (speed < kLowBand * lastScale || speed > kHighBand * lastScale) {
      lastScale = Mathf::Min(speed, kMaxScale);
      if (Transform* trail = trailTransform.get()) {
        const Vector3 scale = trail->localScale();
        trail->SetLocalScale({scale.x, lastScale, 1.0f});
      }
    }
  }
  lastPos = position;
}
