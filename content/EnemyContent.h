// The enemies as authored content: a carrier (the pooled formation object) whose child 0 is
// the ship (Enemy_Stat, kinematic body, hull box, animator), with the model as its child 0
// and the large touch collider the finger picks as its child 1.
#pragma once

namespace EnemyContent {
inline constexpr const char kNormal[] = "EnemyNormal";
inline constexpr const char kEliteBomb[] = "EnemyEliteBomb";
}  // namespace EnemyContent
