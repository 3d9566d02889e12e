/*
 * Places the shadow from its parent's position each frame, with one x offset shared by all shadows
 * and zeroed by an engine reset hook.
 */
#include "core/ShadowFollowScript.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

int ShadowFollowScript::distanceX = 0;

namespace {
constexpr float kBelow = 3.0f;
constexpr float kDeeper = 12.0f;

const bool kOffsetReset = [] {
  Engine::AddResetHook([] { ShadowFollowScript::distanceX = 0; });
  return true;
}();
}  // namespace

void ShadowFollowScript::OnEnable() { shipToFollow = gameObject()->parent(); }

void ShadowFollowScript::Update() {
  GameObject* ship = shipToFollow.get();
  if (!ship) return;
  // A ship at (10, 5, 0) with distanceX 40 puts the shadow at (-30, 2, 12).
  const Vector3 p = ship->transform().position();
  transform().SetPosition({p.x - static_cast<float>(distanceX), p.y - kBelow, p.z + kDeeper});
}
