/*
 * Checks what an enemy resets when it is activated again and how its model turns toward the ship.
 * Both tests use an enemy given a separate model, a collider and an animator. The carrier is
 * switched off and on to imitate reuse, and the ship is moved between steps to try both sides of
 * the turning limit.
 */
#include <gtest/gtest.h>

#include "combat/Enemy_Stat.h"
#include "combat/ShipTestFixture.h"
#include "platform/Quaternion.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "support/VectorExpect.h"

namespace {

class EnemyBehaviourTest : public ShipTest {
protected:
  Enemy_Stat* MakeModelledEnemy() {
    Enemy_Stat* enemy = MakeEnemy(100);
    GameObject* model = GameObject::Create("EnemyMesh", enemy->gameObject());
    enemy->gameObject()->AddComponent<BoxCollider2D>();
    enemy->gameObject()->AddComponent<Animator>();
    enemy->enemyModel = model;
    return enemy;
  }
};

TEST_F(EnemyBehaviourTest, EveryActivationPutsTheEnemyBackInPlay) {
  MakeRun();
  Enemy_Stat* enemy = MakeModelledEnemy();
  // From here on each state is spoiled on purpose, so that no check below can pass on a value that
  // was right all along.
  enemy->isExploding = true;
  enemy->LinkWithPlasma(true);
  enemy->MethodShouldFocusPlayer(1);
  enemy->transform().SetLocalPosition(Vector3(1, 2, 0));
  enemy->enemyModel->transform().SetLocalRotation(Quaternion::Euler(Vector3(0, 0, 40)));
  enemy->GetComponent<BoxCollider2D>()->SetEnabled(false);
  enemy->GetComponent<Animator>()->SetEnabled(false);
  // Switching the carrier rather than the enemy is what the pool does, and the enemy is
  // deactivated and activated along with it.
  enemy->shipParent->SetActive(false);
  enemy->shipParent->SetActive(true);
  EXPECT_FALSE(enemy->isExploding);
  EXPECT_FALSE(enemy->IsEnemyLinked());
  EXPECT_FALSE(enemy->shouldUpdateRotation);
  ExpectNear(enemy->transform().localPosition(), Vector3(0, 0, 0), 1e-6f);
  EXPECT_NEAR(enemy->enemyModel->transform().localEulerAngles().z, 0, 1e-4f);
  EXPECT_TRUE(enemy->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_TRUE(enemy->GetComponent<Animator>()->enabled());
}

TEST_F(EnemyBehaviourTest, TheModelTurnsTowardTheShipUntilTheEnemyIsTwoUnitsBehindIt) {
  MakeRun();
  Player_Stat* ship = MakeShip();
  auto* ships = GameObject::Create("Ships")->AddComponent<SpaceShipManager>();
  ships->spaceShipInstance = ship;
  Enemy_Stat* enemy = MakeModelledEnemy();
  enemy->shipParent->transform().SetPosition(Vector3(4, 3, 0));
  ship->transform().SetPosition(Vector3(0, 0, 0));
  enemy->MethodShouldFocusPlayer(1);
  Step();
  // From (4, 3) to the origin is (-4, -3), of length 5, which gives the heading (-0.8, -0.6).
  ExpectNear(enemy->enemyModel->transform().up(), Vector3(-0.8f, -0.6f, 0), 1e-4f);

  ship->transform().SetPosition(Vector3(5.9f, 3, 0));  // the enemy is 1.9 behind: still turns
  Step();
  ExpectNear(enemy->enemyModel->transform().up(), Vector3(1, 0, 0), 1e-4f);
  // The ship also moves down to y = 0, so a model that still turned would point to about (0.71,
  // -0.71) instead of straight along x.
  ship->transform().SetPosition(Vector3(7, 0, 0));  // 3 behind: keeps its heading
  Step();
  ExpectNear(enemy->enemyModel->transform().up(), Vector3(1, 0, 0), 1e-4f);
}

}  // namespace
