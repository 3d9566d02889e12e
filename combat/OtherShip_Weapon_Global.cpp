/*
 * Fires a weapon either in place or through a pooled copy, and gives derived weapons shared tests
 * for a lost ship and for halted game time.
 */
#include "combat/OtherShip_Weapon_Global.h"

#include "combat/Ship_Behaviour.h"
#include "core/StorageManager.h"
#include "platform/GameObject.h"
#include "platform/Quaternion.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "run/WorldGenManager.h"

void OtherShip_Weapon_Global::Launch(Ship_Behaviour*, Ship_Behaviour*, Transform*) {}

OtherShip_Weapon_Global* OtherShip_Weapon_Global::Fire(OtherShip_Weapon_Global& weapon, Ship_Behaviour& launcher,
                                                      Ship_Behaviour* targetShip, GameObject* parent) {
  // The weapon's own answer picks the path; one that stays is launched directly and returned.
  if (!weapon.ReturnsToPoolAfterShot()) {
    weapon.Launch(&launcher, targetShip, nullptr);
    return &weapon;
  }
  GameObject* copy = StorageManager::NewInstantiate(weapon.gameObject(), launcher.transform().position(),
                                                    Quaternion::identity(),
                                                    parent ? parent : WorldGenManager::TMPObjects());
  // The copy is launched, not the template. The result is null when no copy was made or it carries
  // no weapon component.
  OtherShip_Weapon_Global* fired = copy ? copy->GetComponent<OtherShip_Weapon_Global>() : nullptr;
  if (fired) fired->Launch(&launcher, targetShip, nullptr);
  return fired;
}

bool OtherShip_Weapon_Global::GameTimeAdvanced() { return Time::deltaTime() > 0; }

bool OtherShip_Weapon_Global::ShipGone(const Ship_Behaviour* ship) {
  // The null test must come first, since the other two read the ship.
  return !ship || ship->isExploding || !ship->gameObject()->activeInHierarchy();
}
