// The enemies as authored content: a carrier (the pooled formation object) whose child 0 is
// the ship (Enemy_Stat, kinematic body, hull box, animator), with the model as its child 0
// and the large touch collider the finger picks as its child 1.
#pragma once

class GameObject;

namespace EnemyContent {
inline constexpr const char kNormal[] = "EnemyNormal";
inline constexpr const char kEliteBomb[] = "EnemyEliteBomb";

// Every ship of an enemy template is carried by the template's root, the object the pool
// hands out: a ship whose `shipParent` is anything else is reported and set to the root, so
// that drones marking it and deaths despawning it move the whole formation object.
// Returns whether every ship was right.
bool CheckShipParents(GameObject* root);
}  // namespace EnemyContent
