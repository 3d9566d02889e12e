/*
 * Copies the elite's position every frame; once the elite is gone the marker stays put.
 */
#include "combat/EliteSkullScript.h"

#include "platform/Transform.h"

void EliteSkullScript::Update() {
  GameObject* elite = eliteToFollow.get();
  if (!elite) return;
  const Vector3 at = elite->transform().position();
  transform().SetPosition(Vector3(at.x, at.y - kDrop, at.z));
}
