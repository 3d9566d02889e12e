/*
 * Exercises two ship weapons end to end: one places a well that drags enemies toward its centre,
 * the other links picked enemies so that damage to one is shared by the rest. Turrets are driven
 * through FireTurret and StopFireTurret, and stepping the simulation is what lets the shot, the
 * pull and the links take effect. Both weapons keep static state that their turrets share, such as
 * the weapon count, the list of linked enemies and the flag that allows another shot, so the tests
 * look at that state as well as at the enemies.
 */
#include <gtest/gtest.h>

#include "combat/BulletFlak.h"
#include "combat/BulletGravity.h"
#include "combat/GravityField.h"
#include "combat/LinkerMarkerScript.h"
#include "combat/LinkerScript.h"
#include "combat/MouseCursor.h"
#include "combat/WeaponFlak.h"
#include "combat/WeaponGravity.h"
#include "combat/WeaponTestFixture.h"
#include "content/WeaponContent.h"
#include "core/NotBuiltYet.h"
#include "platform/Operations.h"
#include "platform/physics/PointEffector2D.h"
#include "platform/render/LineRenderer.h"

namespace {

class GravityTest : public WeaponTest {
protected:
  void SetUp() override {
    WeaponTest::SetUp();
    // The well's radius; enemies in the pull tests stand 2 units from its centre, inside it.
    talents->gravityAOE = 3;
    talents->gravityCOOLDOWN = 0.6f;
  }
  static GameObject* Well() { return WorldGenManager::TMPObjects()->FindChild(WeaponContent::kGravityWell); }
  // Held means animator off and body dynamic: a kinematic body ignores effector forces, and a
  // running animator could overwrite the dragged position. Free is the exact reverse rather than
  // the negation, so an enemy left halfway passes neither check.
  static bool Held(Enemy_Stat* enemy) {
    return !enemy->GetComponent<Animator>()->enabled() && !enemy->GetComponent<Rigidbody2D>()->isKinematic();
  }
  static bool Free(Enemy_Stat* enemy) {
    return enemy->GetComponent<Animator>()->enabled() && enemy->GetComponent<Rigidbody2D>()->isKinematic();
  }
};

TEST_F(GravityTest, ThreeGravityTurretsMakeOneWellThatOnlyTheFirstFires) {
  std::vector<TurretScript*> turrets = MakeTurrets({"Gravity", "Gravity", "Gravity"});
  EXPECT_TRUE(WeaponOf<WeaponGravity>(turrets[0])->isGravityBulletAttached);
  EXPECT_FALSE(WeaponOf<WeaponGravity>(turrets[1])->isGravityBulletAttached);
  EXPECT_EQ(WeaponGravity::amntOfWeaponGravity, 3);
  GameObject* well = Well();
  ASSERT_NE(well, nullptr);
  EXPECT_FALSE(well->activeSelf());  // off until fired
  EXPECT_FLOAT_EQ(well->GetComponent<CircleCollider2D>()->radius(), 3);

  RecordingShip* target = MakeTarget(Vector2(6, 1));
  // Orders to turrets that don't own the well must leave it off, even after several frames.
  turrets[1]->FireTurret(target);
  turrets[2]->FireTurret(target);
  Step(3);
  EXPECT_FALSE(well->activeSelf());  // the others ignore the order
  // Whatever the effector held before, switching the well on gives it the weapon's intensity.
  well->GetComponent<PointEffector2D>()->SetForceMagnitude(0);
  turrets[0]->FireTurret(target);
  Step();  // one frame after the order
  EXPECT_TRUE(well->activeSelf());
  EXPECT_EQ(well->transform().position(), Vector3(6, 1, 0));
  EXPECT_FALSE(turrets[0]->turretCanShoot);
  // Before any owner has gone the well pulls with -50, not 0.
  EXPECT_FLOAT_EQ(well->GetComponent<PointEffector2D>()->forceMagnitude(), -50);
}

TEST_F(GravityTest, TheWellIsOnForItsTimeAndEachShotFindsItOffAgainAtTheNewTarget) {
  TurretScript* turret = MakeTurret("Gravity");
  RecordingShip* first = MakeTarget(Vector2(6, 1));
  turret->FireTurret(first);
  Step();
  GameObject* well = Well();
  StepSeconds(0.4f);
  EXPECT_TRUE(well->activeSelf());
  // About 0.5 s since the shot: past the 0.45 s the well stays on, but before the 0.6 s cooldown
  // ends.
  StepSeconds(0.1f);
  EXPECT_FALSE(well->activeSelf());  // off at 0.45 s
  RecordingShip* second = MakeTarget(Vector2(8, -2), "Second");
  turret->StopFireTurret(false);
  // This order is given while the turret is still locked and is carried out once the lock opens,
  // at the second target's place.
  turret->FireTurret(second);
  StepSeconds(0.2f);  // the lock opens at 0.6 s
  EXPECT_TRUE(well->activeSelf());
  EXPECT_EQ(well->transform().position(), Vector3(8, -2, 0));
}

TEST_F(GravityTest, AnEnemyInsideIsHeldAndOnLeavingCarriesOnFromWhereItWasDragged) {
  TurretScript* turret = MakeTurret("Gravity");
  Enemy_Stat* enemy = MakeLiveEnemy(Vector2(6, 2), 1e6f);
  // The target marks where the well goes, so the other enemy is pulled down from y = 2 toward y =
  // 0.
  Enemy_Stat* centre = MakeLiveEnemy(Vector2(6, 0), 1e6f, "Centre");
  Step();
  turret->FireTurret(centre);
  Step(3);
  EXPECT_TRUE(Held(enemy));
  const float startY = enemy->transform().position().y;
  StepSeconds(0.5f);  // pulled toward the centre, then the well goes off
  EXPECT_TRUE(Free(enemy));
  // Any speed left over would keep the body sliding after the release.
  EXPECT_EQ(enemy->GetComponent<Rigidbody2D>()->velocity().magnitude(), 0);
  const Vector3 ship = enemy->transform().position();
  EXPECT_LT(ship.y, startY);
  // The formation carries on from the dragged place: the carrier moved by the drag.
  EXPECT_NEAR(enemy->shipParent->transform().position().y, ship.y, 1e-4f);
}

TEST_F(GravityTest, AnEnemyParkedInsideIsLetGoAtOnceAndItsNextLifeIsNotShifted) {
  TurretScript* turret = MakeTurret("Gravity");
  Enemy_Stat* enemy = MakeLiveEnemy(Vector2(6, 2), 1e6f);
  Enemy_Stat* centre = MakeLiveEnemy(Vector2(6, 0), 1e6f, "Centre");
  Step();
  turret->FireTurret(centre);
  Step(6);
  ASSERT_TRUE(Held(enemy));
  GameObject* carrierObject = enemy->shipParent.get();
  carrierObject->SetActive(false);  // parked in the well
  // Checked with no step in between: the release happens within the deactivation itself.
  EXPECT_TRUE(Free(enemy));
  // Back in play far away before the next step: nothing from the old drag moves it.
  carrierObject->transform().SetPosition(Vector3(30, -3, 0));
  carrierObject->SetActive(true);
  Step(3);
  EXPECT_EQ(carrierObject->transform().position(), Vector3(30, -3, 0));
  EXPECT_TRUE(Free(enemy));
}

TEST_F(GravityTest, TheOwnersGoingSetsThePullAndARebuiltShipMakesItsOwnWell) {
  SavableManager::PlayerData->typeOfWeapon = {"Gravity", "Gravity"};
  talents->amountOfTurrets = 2;
  SpaceShipManager::isIdle = false;
  manager->InitSpaceShipLoad(false);
  Step(2);
  ASSERT_EQ(manager->turretList.size(), 2u);
  EXPECT_TRUE(WeaponOf<WeaponGravity>(manager->turretList[0].get())->isGravityBulletAttached);
  manager->ReloadTurretsButton();  // the old owner goes before the new turrets set up
  Step(2);
  // The old owner's going sets the pull for the two weapons then counted.
  EXPECT_FLOAT_EQ(WeaponGravity::gravityIntensity, WeaponGravity::IntensityFor(2));
  ASSERT_EQ(manager->turretList.size(), 2u);
  EXPECT_TRUE(WeaponOf<WeaponGravity>(manager->turretList[0].get())->isGravityBulletAttached);
  // The old turrets have left the count; had they not, it would be 4.
  EXPECT_EQ(WeaponGravity::amntOfWeaponGravity, 2);
  EXPECT_FLOAT_EQ(WeaponGravity::IntensityFor(10), -100);
}

TEST_F(GravityTest, AFieldCrushesAnEnemyStillInPlayHalfASecondAfterItEntered) {
  MakeRun();
  Enemy_Stat* stays = MakeLiveEnemy(Vector2(0, 0), 1e6f, "Stays");
  Enemy_Stat* leaves = MakeLiveEnemy(Vector2(0.5f, 0), 1e6f, "Leaves");
  for (Enemy_Stat* e : {stays, leaves}) e->gameObject()->SetTag("Enemy");
  // Held by Ref, which turns false once the object is destroyed; the last check depends on it.
  Ref<GameObject> field = GameObject::Create("Field");
  field->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
  field->GetComponent<CircleCollider2D>()->SetRadius(2);
  field->AddComponent<GravityField>();
  // Two steps let both enemies enter; one is then parked before its half second is over, which
  // must spare it.
  Step(2);
  leaves->shipParent->SetActive(false);
  StepSeconds(0.6f);
  EXPECT_TRUE(stays->isExploding);
  EXPECT_FALSE(leaves->isExploding);
  EXPECT_EQ(run->combo, 1);  // one kill reported
  // 0.6 + 2.5 = 3.1 s, just past the field's 3 s life.
  StepSeconds(2.5f);
  EXPECT_FALSE(field);  // gone after 3 s
}

class FlakTest : public WeaponTest {
protected:
  void SetUp() override {
    WeaponTest::SetUp();
    // Capacity is this number plus the count of Flak weapons: two weapons allow 3 + 2 = 5 links.
    talents->linkerNUMBER = 3;
    picker = GameObject::Create("MouseCursor")->AddComponent<MouseCursor>();
  }
  // Replaces the shared pick list, keeping order and repeats, because the links are made in that
  // order.
  void Order(const std::vector<Ship_Behaviour*>& ships) {
    picker->enemyTargetedList.clear();
    for (Ship_Behaviour* ship : ships) picker->enemyTargetedList.push_back(ship);
  }
  static std::vector<GameObject*> Linked() {
    std::vector<GameObject*> out;
    for (const Ref<GameObject>& m : WeaponFlak::linkedEnemies) out.push_back(m.get());
    return out;
  }
  // A selection's link shot from the first turret, the frame after which another may come.
  void Shoot(TurretScript* turret) {
    // No target is passed: the shot takes its enemies from the picker's list.
    turret->FireTurret(nullptr);
    Step();
    // Passing true marks the end of the shoot phase, without which the next shot would be refused.
    turret->StopFireTurret(true);
  }
  MouseCursor* picker = nullptr;
};

TEST_F(FlakTest, AShotLinksTheShootOrdersEnemiesOnceEachUpToItsCapacity) {
  std::vector<TurretScript*> turrets = MakeTurrets({"Flak", "Flak"});
  std::vector<Enemy_Stat*> enemies;
  for (int i = 0; i < 7; ++i) enemies.push_back(MakeLiveEnemy(Vector2(4, static_cast<float>(i) - 3), 1e6f, "E" + std::to_string(i)));
  RecordingShip* part = MakeTarget(Vector2(6, 0), "BossPart");
  Enemy_Stat* parked = MakeLiveEnemy(Vector2(6, 3), 1e6f, "Parked");
  parked->shipParent->SetActive(false);
  Order({part, parked, enemies[0], enemies[1], enemies[0], enemies[2], enemies[3], enemies[4], enemies[5], enemies[6]});
  Shoot(turrets[0]);
  // 3 + two Flak weapons: the first five enemies; the boss part, the parked pick and the
  // repeat take no slot.
  EXPECT_EQ(Linked(), (std::vector<GameObject*>{enemies[0]->gameObject(), enemies[1]->gameObject(), enemies[2]->gameObject(),
                                                enemies[3]->gameObject(), enemies[4]->gameObject()}));
  EXPECT_TRUE(enemies[4]->IsEnemyLinked());
  EXPECT_FALSE(enemies[5]->IsEnemyLinked());
  EXPECT_EQ(LinkerScript::linkerMarkerList.size(), 5u);
  LineRenderer* line = BulletFlak::currentLinkerLine->GetComponent<LineRenderer>();
  // The line's points are set as the frame runs, one per linked enemy in link order.
  Step();
  EXPECT_EQ(line->positionCount(), 5);
  EXPECT_EQ(line->GetPosition(2), enemies[2]->transform().position());
}

TEST_F(FlakTest, OneShotPerSelectionForAllFlakWeapons) {
  std::vector<TurretScript*> turrets = MakeTurrets({"Flak", "Flak"});
  Enemy_Stat* a = MakeLiveEnemy(Vector2(4, 0), 1e6f, "A");
  Enemy_Stat* b = MakeLiveEnemy(Vector2(4, 2), 1e6f, "B");
  Order({a});
  // Both turrets fire in the same frame; the first shot uses up the selection's single shot for
  // the pair.
  turrets[0]->FireTurret(a);
  turrets[1]->FireTurret(a);
  Step();
  EXPECT_EQ(Linked(), std::vector<GameObject*>{a->gameObject()});
  Order({b});
  turrets[0]->StopFireTurret(false);  // a switch of targets allows none
  turrets[1]->FireTurret(b);
  Step();
  EXPECT_EQ(Linked(), std::vector<GameObject*>{a->gameObject()});
  turrets[0]->StopFireTurret(true);  // the end of the shoot phase does
  turrets[1]->FireTurret(b);
  Step();
  // The new link replaces the old one rather than adding to it, so the first enemy is let go.
  EXPECT_EQ(Linked(), std::vector<GameObject*>{b->gameObject()});
  EXPECT_FALSE(a->IsEnemyLinked());
}

TEST_F(FlakTest, AHitOnALinkedEnemyIsDealtAgainToEveryMemberAndAKillCountsOnce) {
  MakeRun();
  TurretScript* turret = MakeTurret("Flak");
  Enemy_Stat* first = MakeLiveEnemy(Vector2(4, 0), 1e6f, "First");
  Enemy_Stat* second = MakeLiveEnemy(Vector2(4, 2), 1e6f, "Second");
  Enemy_Stat* third = MakeLiveEnemy(Vector2(4, -2), 1e6f, "Third");
  Order({first, second, third});
  Shoot(turret);
  // Affects the direct hit alone; the shared part is the figure before this multiplier.
  first->gammaMultiplier = 1.5f;
  first->TakeDamage(10, Vector3(), false, 0);
  const float d = first->totalDamageCalculation;
  // The struck enemy pays twice, once for the hit and once as a member of the link. If d were 10,
  // it would lose 15 + 10 = 25 and the others 10 each.
  EXPECT_FLOAT_EQ(first->lifePoints, 1e6f - d * 1.5f - d);
  EXPECT_FLOAT_EQ(second->lifePoints, 1e6f - d);
  EXPECT_FLOAT_EQ(third->lifePoints, 1e6f - d);

  // The second dies of its share; the third still takes its own, and the kill counts once.
  second->lifePoints = d * 0.5f;
  const int comboBefore = run->combo;
  const float thirdBefore = third->lifePoints;
  first->TakeDamage(10, Vector3(), false, 0);
  EXPECT_TRUE(second->isExploding);
  EXPECT_FLOAT_EQ(third->lifePoints, thirdBefore - d);
  EXPECT_EQ(run->combo - comboBefore, 1);
  // The dead member leaves the link at once, and the order of the rest is kept.
  EXPECT_EQ(Linked(), (std::vector<GameObject*>{first->gameObject(), third->gameObject()}));

  // A hit that kills the enemy it strikes is reported once too.
  const int comboThen = run->combo;
  third->lifePoints = 1;
  // The direct hit kills it before its own share comes round, and that second blow must not report
  // it again.
  third->TakeDamage(10, Vector3(), false, 0);
  EXPECT_EQ(run->combo - comboThen, 1);
}

TEST_F(FlakTest, AnEnemyOfAnEarlierLinkNeitherPassesOnNorTakesAShare) {
  TurretScript* turret = MakeTurret("Flak");
  Enemy_Stat* old = MakeLiveEnemy(Vector2(4, 0), 1e6f, "Old");
  Enemy_Stat* now = MakeLiveEnemy(Vector2(4, 2), 1e6f, "Now");
  Enemy_Stat* mate = MakeLiveEnemy(Vector2(4, -2), 1e6f, "Mate");
  Order({old, now});
  Shoot(turret);
  // The second link takes one enemy from the first, so the enemy left behind is no longer a
  // member.
  Order({now, mate});
  Shoot(turret);
  old->TakeDamage(10, Vector3(), false, 0);
  EXPECT_FLOAT_EQ(now->lifePoints, 1e6f);
  now->TakeDamage(10, Vector3(), false, 0);
  // Less its own direct hit and nothing else: the hit on the new link didn't reach it.
  EXPECT_FLOAT_EQ(old->lifePoints, 1e6f - old->totalDamageCalculation);
  EXPECT_FLOAT_EQ(mate->lifePoints, 1e6f - now->totalDamageCalculation);
}

TEST_F(FlakTest, TheLineGoesOffTheFrameAfterTheLastMemberDiesAndMarkersFollowTheirShips) {
  MakeRun();
  TurretScript* turret = MakeTurret("Flak");
  Enemy_Stat* only = MakeLiveEnemy(Vector2(4, 1), 1, "Only");
  Order({only});
  Shoot(turret);
  LineRenderer* line = BulletFlak::currentLinkerLine->GetComponent<LineRenderer>();
  ASSERT_TRUE(line->enabled());
  GameObject* marker = LinkerScript::linkerMarkerList.front().get();
  only->shipParent->transform().SetPosition(Vector3(5, -1, 0));
  Step();
  EXPECT_EQ(marker->transform().position(), only->transform().position());
  only->TakeDamage(10, Vector3(), false, 0);
  Step();
  EXPECT_FALSE(line->enabled());
  EXPECT_FALSE(marker->activeSelf());
}

TEST_F(FlakTest, TheEndOfARunForgetsTheLinksAndAMarkerCalledWithoutAShipKeepsItsOwn) {
  TurretScript* turret = MakeTurret("Flak");
  Enemy_Stat* a = MakeLiveEnemy(Vector2(4, 0), 1e6f, "A");
  Order({a});
  turret->FireTurret(a);  // the shot is still being processed
  // No step in between, so the reset has to cope with a shot in progress and still leave both
  // static flags ready for the next run.
  WeaponFlak::ForgetRun();
  EXPECT_TRUE(WeaponFlak::linkedEnemies.empty());
  EXPECT_TRUE(LinkerScript::linkerMarkerList.empty());
  EXPECT_FALSE(BulletFlak::currentLinkerLine);
  EXPECT_TRUE(WeaponFlak::canReshoot);
  EXPECT_TRUE(BulletFlak::activateShoot);

  GameObject* marker = Instantiate(Templates::Get(WeaponContent::kLinkerMarker));
  auto* follow = marker->GetComponent<LinkerMarkerScript>();
  follow->InitLinkerMarker(a);
  Operations::Call(*marker, "InitLinkerMarker");  // as a clip event calls it
  EXPECT_EQ(follow->SBToFollow.get(), a);
}

}  // namespace
