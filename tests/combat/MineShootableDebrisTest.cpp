/*
 * Checks the objects that float through a level and can be hit or touched: mines, shootable
 * weapons and debris. Each comes from the pool through Make, is damaged, touched or left alone,
 * and is then checked for what it gives or costs and for leaving. Several tests take the same
 * object again afterwards, because its state must be reset on each activation. Credits from debris
 * go to the run when there is one and to the saved currencies in the hub.
 */
#include <gtest/gtest.h>

#include "combat/DamageRules.h"
#include "combat/EliteTestFixture.h"
#include "combat/Garbage_Stat.h"
#include "combat/Mine_Stat.h"
#include "combat/SpaceShipManager.h"
#include "combat/TargetableWeapon_Stat.h"
#include "content/RunObjectContent.h"
#include "platform/Operations.h"
#include "platform/physics/CircleCollider2D.h"

namespace {

class MineShootableDebrisTest : public EliteTest {
protected:
  // Explosion effects played so far (each plays a copy of its own).
  static int Explosions() {
    int count = 0;
    // There may be no such object yet, in which case tmp is null and the count is 0.
    GameObject* tmp = GameObject::Find("TMPObjects");
    // Finding the name at position 0 is a test for a prefix, so a copy counts even when its name
    // goes on after the template's.
    for (size_t i = 0; tmp && i < tmp->childCount(); ++i)
      if (tmp->GetChild(i)->name().rfind(EnemyWeaponContent::kMineExplosion, 0) == 0) ++count;
    return count;
  }
  template <class T>
  T* Make(const char* name, Vector3 at = Vector3(30, 0, 0)) {
    // The default place is 30 units from the origin, so an object meets something only when a test
    // puts it there. The object may be a reused one, not a new one.
    return StorageManager::NewInstantiate(Templates::Get(name), at, Quaternion::identity(), nullptr)->GetComponent<T>();
  }
};

TEST(MineLife, CompoundsItsFactorsUpToTheBiomesLevel) {
  EXPECT_FLOAT_EQ(Mine_Stat::LifeForLevel(0, 12), 0);  // the game's mines: the first hit destroys them
  // The factor depends on the level: 1.3 up to level 3, 1.4 for 4 and 5, 1.5 for 6 to 10 and 1.6
  // at 11. Level 1 gives 10 x 1.3 = 13, and results come out as whole numbers.
  EXPECT_FLOAT_EQ(Mine_Stat::LifeForLevel(10, 1), 13);
  EXPECT_FLOAT_EQ(Mine_Stat::LifeForLevel(10, 3), 22);   // 21.97
  EXPECT_FLOAT_EQ(Mine_Stat::LifeForLevel(10, 5), 43);   // 21.97 x 1.96 = 43.06
  EXPECT_FLOAT_EQ(Mine_Stat::LifeForLevel(100, 6), 646);  // 430.6 x 1.5 = 645.9
  EXPECT_FLOAT_EQ(Mine_Stat::LifeForLevel(100, 11), 5232);  // 2.197 x 1.96 x 1.5^5 x 1.6
}

TEST_F(MineShootableDebrisTest, AMineTouchingTheShipTakesATenthOfItsLifePastItsDefencesAndGoes) {
  MakeRun();
  Player_Stat* ship = MakeShip();
  // With 400 points a tenth is 40, the mineDamage expected below.
  ship->maxLifePoints = ship->lifePoints = 400;
  ship->emergencyShield = true;  // a shield that would stop any other hit
  auto* mine = Make<Mine_Stat>(EnemyWeaponContent::kMine, ship->transform().position());
  // The touch comes from the physics here, not from a direct call, so the world needs some steps.
  StepSeconds(0.1f);
  EXPECT_FLOAT_EQ(mine->mineDamage, 40);
  // Passing the shield doesn't mean passing the damage rules: the 40 points are still put through
  // the player's factors.
  EXPECT_FLOAT_EQ(ship->lifePoints, 400 - DamageRules::Player(40, DamageFactors::Current()));
  EXPECT_FALSE(mine->gameObject()->activeSelf());
}

TEST_F(MineShootableDebrisTest, AMineBlowsUpOncePerActivationHoweverItEnds) {
  MakeRun();
  auto* mine = Make<Mine_Stat>(EnemyWeaponContent::kMine);
  // Mixes both ways a mine can end, six calls in all, and only the first may set off an explosion.
  for (int i = 0; i < 3; ++i) {
    mine->MineExplosion();
    mine->TakeDamage(5, Vector3(), false, 0);
  }
  EXPECT_EQ(Explosions(), 1);
  // Taken again from the pool it is armed again: shot down, harmless to the ship.
  Mine_Stat* again = Make<Mine_Stat>(EnemyWeaponContent::kMine);
  ASSERT_EQ(again, mine);
  // The mark that blocks a second explosion has to be cleared on reuse, or a mine from the pool
  // could never blow up again.
  EXPECT_FALSE(again->isExploding);
  again->TakeDamage(1, Vector3(), false, 0);
  EXPECT_FALSE(again->gameObject()->activeSelf());
  EXPECT_EQ(Explosions(), 2);
}

TEST_F(MineShootableDebrisTest, AMineLeftAloneGoesAfterFourSeconds) {
  MakeRun();
  auto* mine = Make<Mine_Stat>(EnemyWeaponContent::kMine);
  StepSeconds(3.9f);
  EXPECT_TRUE(mine->gameObject()->activeSelf());
  // Reaches 4.1 s; with the check at 3.9 s this brackets the four seconds.
  StepSeconds(0.2f);
  EXPECT_FALSE(mine->gameObject()->activeSelf());
}

TEST_F(MineShootableDebrisTest, AShootableWeaponTakesHitsAsTheyComeAndLeavesAtZero) {
  MakeRun();
  // This rate and the gamma multiplier below are set away from 1 on purpose: if either were
  // applied, the hit of 15 would not leave exactly 5 of 20.
  talents->baseRateDMG = 3;
  auto* weapon = Make<TargetableWeapon_Stat>(EnemyWeaponContent::kShootableWeapon);
  EXPECT_FLOAT_EQ(weapon->lifePoints, weapon->InitLifePoints());
  weapon->lifePoints = 20;
  weapon->gammaMultiplier = 4;
  weapon->TakeDamage(15, Vector3(), false, 2);
  EXPECT_FLOAT_EQ(weapon->lifePoints, 5);  // no attack rate, no gamma
  // Takes 10 from the 5 left, so a hit larger than the remaining life also ends it.
  weapon->TakeDamage(10, Vector3(), false, 0);
  EXPECT_FALSE(weapon->gameObject()->activeSelf());
  auto* again = Make<TargetableWeapon_Stat>(EnemyWeaponContent::kShootableWeapon);
  EXPECT_FLOAT_EQ(again->lifePoints, again->InitLifePoints());
  // Calls the operation by its name, the way one is sent to a game object without knowing its
  // type.
  Operations::Call(*again->gameObject(), "DestroyProcess");
  EXPECT_FALSE(again->gameObject()->activeSelf());
}

TEST_F(MineShootableDebrisTest, DebrisCreditsWhatIsAbsorbedAndItsInitialValueAtTheEnd) {
  MakeRun();
  auto* debris = Make<Garbage_Stat>(EnemyWeaponContent::kDebrisA);
  debris->initGarbageValue = 100;
  debris->GarbageValue = 100;
  // The values have to be set before this step. What the debris holds now is what it gets back
  // when it is reused.
  Step();  // it starts: its start value is taken now
  // Three calls take 30 each and leave 10. The fourth asks for more than is left, ends the debris
  // and credits the whole initial 100, so 90 becomes 190.
  const int credits[] = {30, 60, 90, 190};
  for (int credit : credits) {
    debris->AbsorbGarbage(30);
    EXPECT_EQ(run->resourceACollected, credit);
  }
  EXPECT_FALSE(debris->gameObject()->activeSelf());

  // Reused, it is full again.
  auto* again = Make<Garbage_Stat>(EnemyWeaponContent::kDebrisA);
  ASSERT_EQ(again, debris);
  EXPECT_EQ(again->GarbageValue, 100);
  again->AbsorbGarbage(30);
  EXPECT_TRUE(again->gameObject()->activeSelf());
}

TEST_F(MineShootableDebrisTest, EachTouchOnDebrisAbsorbsAShareTowardTheShipUntilItIsGone) {
  MakeRun();
  // The absorb beam needs a ship to point at, and the manager is where the ship is registered.
  GameObject::Create("SpaceShipManager")->AddComponent<SpaceShipManager>()->spaceShipInstance = MakeShip();
  auto* debris = Make<Garbage_Stat>(EnemyWeaponContent::kDebrisB);
  Step();
  ASSERT_GT(debris->absorbPerTouch, 0);
  ASSERT_TRUE(debris->absorbBeam);
  // Division rounded up: a value of 100 with 30 per touch would need (100 + 29) / 30 = 4 touches.
  const int touches = (debris->GarbageValue + debris->absorbPerTouch - 1) / debris->absorbPerTouch;
  ASSERT_GE(touches, 2) << "debris takes more than one touch";
  int beams = 0;
  // The two extra touches fall on debris that is already gone and must add neither a beam nor a
  // credit.
  for (int i = 0; i < touches + 2; ++i) {  // two touches more than it holds
    debris->TouchAbsorb();
    GameObject* tmp = GameObject::Find("TMPObjects");
    // Counted afresh after each touch, so the value left after the loop is the total and not a sum
    // of sums.
    beams = 0;
    for (size_t c = 0; tmp && c < tmp->childCount(); ++c)
      if (tmp->GetChild(c)->name().rfind(RunObjectContent::kAbsorbBeam, 0) == 0) ++beams;
  }
  EXPECT_EQ(beams, touches) << "a beam toward the ship for each touch that absorbed";
  EXPECT_FALSE(debris->gameObject()->activeSelf());
  // Every touch but the last credits its share, the last the whole initial value.
  EXPECT_EQ(run->resourceBCollected, (touches - 1) * debris->absorbPerTouch + debris->initGarbageValue);
  EXPECT_EQ(run->resourceACollected, 0);
}

TEST_F(MineShootableDebrisTest, DebrisInTheHubAddsToTheSavedCurrencies) {
  // No run is made in this test, so the credits have to land in the saved values, which start at 5
  // and 1 to show that they are added to.
  SavableManager::SetCurrencyA(5);
  SavableManager::SetCurrencyB(1);
  auto* a = Make<Garbage_Stat>(EnemyWeaponContent::kDebrisA);
  auto* b = Make<Garbage_Stat>(EnemyWeaponContent::kDebrisB);
  Step();
  a->AbsorbGarbage(10);
  // Takes everything at once, which is also the last share, so the credit is the initial value.
  b->AbsorbGarbage(b->GarbageValue);
  EXPECT_EQ(SavableManager::CurrencyA(), 15);
  EXPECT_EQ(SavableManager::CurrencyB(), 1 + b->initGarbageValue);
  // Debris is turned at random on each activation and takes no damage.
  a->TakeDamage(1000, Vector3(), false, 0);
  EXPECT_TRUE(a->gameObject()->activeSelf());
}

}  // namespace
