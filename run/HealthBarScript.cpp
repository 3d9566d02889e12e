#include "run/HealthBarScript.h"

#include "combat/Ship_Behaviour.h"
#include "core/NotBuiltYet.h"
#include "hub/IdleGameManager.h"

void HealthBarScript::HealthBarDisplay(Ship_Behaviour* shipToAssign) {
  if (IdleGameManager::instance || !shipToAssign) return;
  // The bar is spawned and updated here once the run display has its bar template.
}

void HealthBarScript::DetachHealthBar() { NotBuiltYet::Call("DetachHealthBar", "HealthBarScript.DetachHealthBar (run display)"); }
