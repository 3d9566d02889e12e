/*
 * Runs one coroutine that points the object's up axis at the target, sizes the particle stream to
 * the gap and waits out the effect before giving the object up.
 */
#include "combat/CorveitAbsorbScript.h"

#include "combat/Ship_Behaviour.h"
#include "core/StorageManager.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"

void CorveitAbsorbScript::StartOrientation(Ship_Behaviour*, Ship_Behaviour* CorveitTarget) {
  StartTask(OrientationRoutine(CorveitTarget));
}

Task CorveitAbsorbScript::OrientationRoutine(Ref<Ship_Behaviour> target) {
  ParticleSystem* stream = EffectPS.get();
  Ship_Behaviour* ship = target.get();
  if (!stream || !ship) co_return;
  const Vector3 from = transform().position();
  const Vector3 to = ship->transform().position();
  const Vector2 direction(to.x - from.x, to.y - from.y);
  const float d = direction.magnitude();
  transform().SetUp(Vector3(direction.x, direction.y, 0));
  stream->shape.scale = Vector3(0.1f, d, 0);
  // The stream sits half way along the up axis just set: for a target 6 units off, its length is 6
  // and its local y 3, so it reaches from this object to the target.
  stream->transform().SetLocalPosition(Vector3(0, d / 2, 0));
  stream->Play();
  co_await WaitSeconds(stream->main.duration);
  StorageManager::NewDestroy(gameObject(), 0);
}
