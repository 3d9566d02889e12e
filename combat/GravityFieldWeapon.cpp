/*
 * Entering ships are handed to the hold of BulletGravity, and leaving ones get their parent and
 * their animation back.
 */
#include "combat/GravityFieldWeapon.h"

#include "combat/BulletGravity.h"
#include "combat/Enemy_Stat.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider2D.h"

void GravityFieldWeapon::OnTriggerEnter2D(Collider2D& other) {
  if (Enemy_Stat* enemy = other.gameObject()->GetComponent<Enemy_Stat>()) BulletGravity::Hold(*enemy);
}

void GravityFieldWeapon::OnTriggerExit2D(Collider2D& other) {
  Enemy_Stat* enemy = other.gameObject()->GetComponent<Enemy_Stat>();
  // Colliders without an Enemy_Stat on their own object are ignored, on entry as on exit.
  if (!enemy) return;
  enemy->ReplaceParent(1);
  if (auto* animator = enemy->GetComponent<Animator>()) animator->SetEnabled(true);
}
