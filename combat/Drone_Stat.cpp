#include "combat/Drone_Stat.h"

#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "platform/Transform.h"
#include "platform/physics/Rigidbody2D.h"

void Drone_Stat::Start() { isOnIdle = SpaceShipManager::isIdle; }

void Drone_Stat::ReplaceDrone() {
  if (specialMove) return;
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  Player_Stat* ship = ships ? ships->spaceShipInstance.get() : nullptr;
  if (!ship) return;
  Vector3 at = ship->transform().position();
  transform().SetPosition(Vector3(at.x - 4, at.y, at.z));
  if (Rigidbody2D* body = selfrb2d.get()) body->SetPosition(Vector2(at.x - 4, at.y));
}

// The alternative weapons and shields arrive with the drones' specials.
void Drone_Stat::BonusAttackCorveit(bool) {}
