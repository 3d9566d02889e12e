/*
 * Each tagged enemy that enters gets its own delayed kill, and all of them run as tasks of the
 * field, so they end with it.
 */
#include "combat/GravityField.h"

#include "combat/Enemy_Stat.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"

void GravityField::Start() { StartTask(Life()); }

Task GravityField::Life() {
  co_await WaitSeconds(kLifeSeconds);
  // Crushes still waiting are dropped: an enemy entering at 2.7 s would be due at 3.2 s and is
  // spared.
  StopAllTasks();
  Destroy(gameObject());
}

void GravityField::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject()->CompareTag("Enemy")) StartTask(Crush(&other));
}

Task GravityField::Crush(Ref<Collider2D> collider) {
  co_await WaitSeconds(kCrushSeconds);
  // Still in play: it exists and is active (a parked enemy is not crushed).
  Collider2D* still = collider.get();
  if (!still || !still->gameObject()->activeInHierarchy()) co_return;
  if (Enemy_Stat* enemy = still->gameObject()->GetComponent<Enemy_Stat>()) enemy->OnDestruction();
}
