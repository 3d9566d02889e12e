/*
 * Looks up the player's ship on activation, copies its position every frame, and lets a named
 * operation return the object to the pool.
 */
#include "combat/ImpactEnergyShield.h"

#include "combat/SpaceShipManager.h"
#include "core/StorageManager.h"
#include "platform/GameObject.h"
#include "platform/Operations.h"
#include "platform/Transform.h"

GAME_OPERATION(ImpactEnergyShield, Die);

void ImpactEnergyShield::OnEnable() {
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  // Without a manager the reference is empty and Update leaves the object where it is.
  starShip = ships ? ships->spaceShipInstance.get() : nullptr;
}

void ImpactEnergyShield::Update() {
  if (Ship_Behaviour* ship = starShip.get()) transform().SetPosition(ship->transform().position());
}

void ImpactEnergyShield::Die(float time) { StorageManager::NewDestroy(gameObject(), time); }
