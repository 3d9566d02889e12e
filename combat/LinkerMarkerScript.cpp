/*
 * Copies the followed ship's position each frame and returns itself to the pool on the first
 * Update without an active ship, so SBToFollow has to be set before that.
 */
#include "combat/LinkerMarkerScript.h"

#include "combat/Ship_Behaviour.h"
#include "core/StorageManager.h"
#include "platform/GameObject.h"
#include "platform/Operations.h"
#include "platform/Transform.h"

namespace {
const bool kOperations = [] {
  // Registered by hand because the method is overloaded: the cast selects the form without
  // arguments.
  Operations::Register<LinkerMarkerScript>("LinkerMarkerScript", "InitLinkerMarker",
                                           static_cast<void (LinkerMarkerScript::*)()>(&LinkerMarkerScript::InitLinkerMarker));
  Operations::Register<LinkerMarkerScript>("LinkerMarkerScript", "CallDestroy", &LinkerMarkerScript::CallDestroy);
  return true;
}();
}  // namespace

void LinkerMarkerScript::Update() {
  Ship_Behaviour* ship = SBToFollow.get();
  // The empty reference is tested first, as the second test needs a ship.
  if (!ship || !ship->gameObject()->activeInHierarchy()) {
    CallDestroy();
    return;
  }
  transform().SetPosition(ship->transform().position());
}

void LinkerMarkerScript::InitLinkerMarker(Ship_Behaviour* enemyToFollow) {
  if (enemyToFollow) SBToFollow = enemyToFollow;
}

void LinkerMarkerScript::CallDestroy() { StorageManager::NewDestroy(gameObject(), 0); }
