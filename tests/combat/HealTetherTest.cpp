/*
 * Fires the weapons armed as "Heal" and "Tether" from spawned enemies and checks what they do to
 * the ships around them and when they leave. Two registered templates supply the enemies; a test
 * spawns one, fires its selfWeaponGlobal at the player's ship and steps the world by hand. The
 * heal works inside the Fire call, while the tether needs steps to follow its ships and to notice
 * that one has gone. In both cases the end shows as an inactive game object.
 */
#include <gtest/gtest.h>

#include "core/StorageManager.h"

#include "combat/EliteTestFixture.h"
#include "combat/Heal_OtherWeapon.h"
#include "combat/OtherShip_Weapon_Global.h"
#include "combat/Recover_OtherWeapon.h"
#include "platform/particles/ParticleSystem.h"

namespace {

constexpr char kHealerEnemy[] = "TestHealerEnemy";
constexpr char kTetherEnemy[] = "TestTetherEnemy";

const TemplateRegistration kHealerTemplate(kHealerEnemy, [] {
  GameObject* carrier = EnemyContent::Build(kHealerEnemy, Enemy_Stat::EnemyTypeList::Normal, 0.8f);
  EnemyWeaponContent::Arm(carrier, "Heal");
  return carrier;
});
const TemplateRegistration kTetherTemplate(kTetherEnemy, [] {
  GameObject* carrier = EnemyContent::Build(kTetherEnemy, Enemy_Stat::EnemyTypeList::Normal, 0.8f);
  EnemyWeaponContent::Arm(carrier, "Tether");
  return carrier;
});

using HealTetherTest = EliteTest;

TEST_F(HealTetherTest, AHealBringsEveryEnemyUnderItToFullAtOnceAndNeverThePlayer) {
  MakeRun();
  Player_Stat* ship = MakeShip();
  ship->transform().SetPosition(Vector3(-1.5f, -2, 0));  // under the circle, touching no enemy
  ship->lifePoints = ship->maxLifePoints / 2;
  Enemy_Stat* healer = Spawn(kHealerEnemy, Vector3(0, 0, 0), 100);
  std::vector<Enemy_Stat*> group;
  for (int i = 0; i < 5; ++i) {
    // The x values run from -1 to 1 in steps of 0.5, all under the circle. Lives of 10, 20, 30, 40
    // and 50 show that the heal fills each enemy rather than adding a fixed amount.
    group.push_back(SpawnNormal(Vector3(-1.0f + 0.5f * static_cast<float>(i), 0.5f, 0), 100));
    group.back()->lifePoints = 10.0f * static_cast<float>(i + 1);
  }
  // Twenty units away, so its 10 points must stay as they are.
  Enemy_Stat* far = SpawnNormal(Vector3(20, 0, 0), 100);
  far->lifePoints = 10;
  Step(2);  // the colliders join the world
  healer->lifePoints = 100;

  // The ship is passed as the target and stands under the circle, yet it must keep its half life.
  OtherShip_Weapon_Global* fired = OtherShip_Weapon_Global::Fire(*healer->selfWeaponGlobal, *healer, ship);
  ASSERT_NE(fired, healer->selfWeaponGlobal.get());  // a pooled copy, not the template
  for (Enemy_Stat* enemy : group) EXPECT_FLOAT_EQ(enemy->lifePoints, 100);
  EXPECT_FLOAT_EQ(far->lifePoints, 10);
  EXPECT_FLOAT_EQ(ship->lifePoints, ship->maxLifePoints / 2);
  // The healer was already full: a hit of 0, which flickers it.
  EXPECT_FLOAT_EQ(healer->lifePoints, 100);
  EXPECT_TRUE(healer->isFlickering);

  // The copy leaves once its effect has played.
  const float duration = fired->GetComponent<ParticleSystem>()->main.duration;
  // The extra 0.1 s carries the clock past the end of the effect, so the check doesn't fall on the
  // boundary.
  StepSeconds(duration + 0.1f);
  EXPECT_FALSE(fired->gameObject()->activeSelf());
}

TEST_F(HealTetherTest, TheTetherFollowsBothShipsAndLeavesAfterItsTime) {
  MakeRun();
  Player_Stat* ship = MakeShip();
  ship->transform().SetPosition(Vector3(0, 0, 0));
  Enemy_Stat* launcher = Spawn(kTetherEnemy, Vector3(6, 3, 0), 100);
  auto* tether = static_cast<Recover_OtherWeapon*>(OtherShip_Weapon_Global::Fire(*launcher->selfWeaponGlobal, *launcher, ship));
  ASSERT_NE(tether, nullptr);
  // Moved after the shot, so the expected pose can only come from following the ships in a step,
  // not from the pose set at firing.
  ship->transform().SetPosition(Vector3(0, -3, 0));
  Step();
  // d = (-6, -6): a third of the way from the launcher, turned against d, as long as 0.6 d.
  EXPECT_NEAR(tether->transform().position().x, 4, 1e-4f);
  // From the launcher at (6, 3), a third of d is (-2, -2), which gives (4, 1).
  EXPECT_NEAR(tether->transform().position().y, 1, 1e-4f);
  const Vector3 up = tether->transform().up();
  EXPECT_NEAR(up.x, 0.70710678f, 1e-4f);
  EXPECT_NEAR(up.y, 0.70710678f, 1e-4f);
  // The length of d is the root of 72, about 8.485, so the scale is about 5.09.
  EXPECT_NEAR(tether->thisPS->shape.scale.y, 8.485281f * 0.6f, 1e-3f);
  EXPECT_FLOAT_EQ(tether->thisPS->shape.scale.x, 0.1f);
  StepSeconds(1.9f);
  EXPECT_TRUE(tether->gameObject()->activeSelf());
  // Together with the steps above, this brackets the tether's time: still there after 1.9 s, gone
  // by 2.2 s.
  StepSeconds(0.3f);
  EXPECT_FALSE(tether->gameObject()->activeSelf());
}

TEST_F(HealTetherTest, ATetherWhoseTargetIsGoneReturnsAtOnce) {
  MakeRun();
  Player_Stat* ship = MakeShip();
  Enemy_Stat* launcher = Spawn(kTetherEnemy, Vector3(6, 3, 0), 100);
  OtherShip_Weapon_Global* tether = OtherShip_Weapon_Global::Fire(*launcher->selfWeaponGlobal, *launcher, ship);
  Destroy(ship->gameObject());
  Step(2);
  EXPECT_FALSE(tether->gameObject()->activeSelf());
}

TEST_F(HealTetherTest, ATetherWhoseLauncherIsParkedReturnsAtOnce) {
  MakeRun();
  Player_Stat* ship = MakeShip();
  Enemy_Stat* launcher = Spawn(kTetherEnemy, Vector3(6, 3, 0), 100);
  OtherShip_Weapon_Global* tether = OtherShip_Weapon_Global::Fire(*launcher->selfWeaponGlobal, *launcher, ship);
  Step(2);
  // Shows that two steps alone don't end the tether, so its return below comes from parking the
  // launcher.
  ASSERT_TRUE(tether->gameObject()->activeSelf());
  StorageManager::NewDestroy(launcher->shipParent.get(), 0);  // flown past: back in the pool
  Step(2);
  EXPECT_FALSE(tether->gameObject()->activeSelf());
}

}  // namespace
