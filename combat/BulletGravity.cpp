/*
 * Holds enemies in a well while it is on and frees them when they leave, are parked or the well
 * goes off. Each well lists the enemies it holds, and a shared list of live wells lets a parked
 * enemy be taken out of all of them. Hold and LetGo are opposites and must stay paired, so the
 * lists are checked and updated before an enemy is let go.
 */
#include "combat/BulletGravity.h"

#include <algorithm>

#include "combat/Enemy_Stat.h"
#include "combat/TurretProjectile.h"
#include "combat/WeaponGravity.h"
#include "core/TreeConverter.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PointEffector2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/WorldGenManager.h"

void BulletGravity::Setup() {
  TreeConverter* talents = TreeConverter::instance.get();
  const float radius = talents ? talents->gravityAOE : 0.0f;
  if (auto* circle = GetComponent<CircleCollider2D>()) circle->SetRadius(radius);
  if (GameObject* holder = WorldGenManager::TMPObjects()) gameObject()->SetParent(holder);
  if (ParticleSystem* ps = circleGravity.get()) {
    // The circle's size follows the pull radius: a radius of 2 gives a start size of 6.
    ps->main.startSize = radius * 3;
    ps->main.startLifetime = 0.5f;
  }
}

void BulletGravity::OnEnable() {
  liveWells.push_back(this);
  StartTask(kTimerTask, Timer());
  // Set at each switching on, so a changed intensity reaches the well the next time it is used.
  if (auto* effector = GetComponent<PointEffector2D>()) effector->SetForceMagnitude(WeaponGravity::gravityIntensity);
}

Task BulletGravity::Timer() {
  co_await WaitSeconds(kOnSeconds);
  // Switching the object off leads to OnDisable, which does the releasing.
  gameObject()->SetActive(false);
}

void BulletGravity::OnDisable() {
  std::erase_if(liveWells, [this](const Ref<BulletGravity>& well) { return !well || well.get() == this; });
  // The list is emptied before anyone is let go, so an exit reported during the loop finds nothing
  // to release twice. The clear is needed because a moved-from vector has no guaranteed content.
  std::vector<Ref<Enemy_Stat>> leaving = std::move(inside);
  inside.clear();
  for (const Ref<Enemy_Stat>& enemy : leaving)
    if (Enemy_Stat* e = enemy.get()) LetGo(*e);
}

void BulletGravity::Hold(Enemy_Stat& enemy) {
  enemy.ReplaceParent(0);
  if (auto* animator = enemy.GetComponent<Animator>()) animator->SetEnabled(false);
  // Forces don't move a kinematic body, so the pull works only once it is dynamic.
  if (auto* body = enemy.GetComponent<Rigidbody2D>()) body->SetBodyType(RigidbodyType2D::Dynamic);
}

void BulletGravity::LetGo(Enemy_Stat& enemy) {
  if (auto* body = enemy.GetComponent<Rigidbody2D>()) {
    body->SetBodyType(RigidbodyType2D::Kinematic);
    // A kinematic body keeps its velocity, so without this the enemy would drift on after the
    // pull.
    body->SetVelocity(Vector2(0, 0));
  }
  if (auto* animator = enemy.GetComponent<Animator>()) animator->SetEnabled(true);
  enemy.ReplaceParent(1);
}

void BulletGravity::OnTriggerEnter2D(Collider2D& other) {
  Enemy_Stat* enemy = other.gameObject()->GetComponent<Enemy_Stat>();
  if (!enemy) return;
  // An enemy already listed isn't held again, which keeps one release enough.
  if (std::any_of(inside.begin(), inside.end(), [enemy](const Ref<Enemy_Stat>& e) { return e.get() == enemy; })) return;
  inside.push_back(enemy);
  Hold(*enemy);
}

void BulletGravity::Release(Enemy_Stat& enemy) {
  const auto it = std::find_if(inside.begin(), inside.end(), [&enemy](const Ref<Enemy_Stat>& e) { return e.get() == &enemy; });
  if (it == inside.end()) return;  // let go already (parked, or the well switched off)
  inside.erase(it);
  LetGo(enemy);
}

void BulletGravity::OnTriggerExit2D(Collider2D& other) {
  if (Enemy_Stat* enemy = other.gameObject()->GetComponent<Enemy_Stat>()) Release(*enemy);
}

void BulletGravity::EnemyParked(Enemy_Stat& enemy) {
  // A copy is walked, so a change to the live list during a release can't upset the loop.
  const std::vector<Ref<BulletGravity>> wells = liveWells;
  for (const Ref<BulletGravity>& well : wells)
    if (BulletGravity* w = well.get()) w->Release(enemy);
}
