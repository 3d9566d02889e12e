// The enemies as authored content: a carrier (the pooled formation object) whose child 0 is
// the ship (Enemy_Stat, kinematic body, hull box, animator), with the model as its child 0
// and the large touch collider the finger picks as its child 1. The model's one child,
// "EnemyPicture", carries the mesh and its renderer: it only draws, nothing of play reads it.
#pragma once
#include "combat/Enemy_Stat.h"

class GameObject;

namespace EnemyContent {
inline constexpr const char kNormal[] = "EnemyNormal";
inline constexpr const char kEliteBomb[] = "EnemyEliteBomb";
inline constexpr const char kPicture[] = "EnemyPicture";

// The shape alone (carrier, ship object with body, hull and animator, mesh, touch collider),
// for ships other than Enemy_Stat to be added to child 0 (a boss: its model never turns, and
// its picture lies unturned, facing left).
GameObject* BuildShape(const char* name, float hullSize);
// An enemy of that shape named `name`, of kind `kind`, with a hull `hullSize` across, made in
// the scene (or template store) being built. Its model's up axis is turned toward the ship
// in play, so its picture is turned by -90 degrees to point the nose that way.
GameObject* Build(const char* name, Enemy_Stat::EnemyTypeList kind, float hullSize);
// Every enemy of an enemy or boss template, and the ship on the root's child 0, is carried by
// the template's root, the object the pool hands out: a ship whose `shipParent` is anything
// else is reported and set to the root, so that drones marking it and deaths despawning it
// move the whole formation object.
// Returns whether every ship was right.
bool CheckShipParents(GameObject* root);
}  // namespace EnemyContent
