/*
 * Puts the player's ship through hits, heals, shields, ramming and tilt, and checks its life
 * together with what depends on it: gauge, flames, alarm, game phase and time scale. Most tests
 * build a run, set talents, then make the ship and feed it damage; negative damage heals. Game
 * phase and time scale are shared state that running out of life changes and a refill may restore.
 * The hub tests use the plain fixture, where damage leaves the ship alone. Talents and ship
 * settings are put in place before the ship starts.
 */
#include <gtest/gtest.h>

#include "combat/ShipTestFixture.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"

namespace {

// SetUp adds a run to the base fixture because in the hub TakeDamage leaves the life unchanged,
// and because the gauge, red screen and phase checked below belong to a run.
class PlayerStatTest : public ShipTest {
protected:
  void SetUp() override {
    ShipTest::SetUp();
    MakeRun();
  }
  static bool ColliderOn(const Player_Stat* ship) { return ship->GetComponent<CircleCollider2D>()->enabled(); }
  static bool Burning(const Player_Stat* ship) { return ship->burningShip->isPlaying(); }
  // A hit that no defence turns away, of `amount` after the neutral defence rule.
  static void Hit(Player_Stat* ship, float amount, bool bypass = false) {
    // The point of impact is fixed at (3, 1). The shield-direction and explosion-place tests rely
    // on it, so moving it breaks their expected vectors.
    ship->TakeDamage(amount, Vector3(3, 1, 0), bypass, 0);
  }
};

TEST_F(PlayerStatTest, TheShipStartsWithTheTalentHealthAndItsImpactRing) {
  Player_Stat* ship = MakeShip();
  EXPECT_FLOAT_EQ(ship->lifePoints, 3000);
  EXPECT_FLOAT_EQ(ship->maxLifePoints, 3000);
  ASSERT_EQ(ship->energyShieldImpactList.size(), 10u);
  // The ring entries hang under the scene's holder, not under the ship itself, which is why later
  // tests check that the holder follows the ship.
  EXPECT_EQ(ship->energyShieldImpactList[0]->parent(), GameObject::Find("EnergyShieldList"));
}

TEST_F(PlayerStatTest, HitsTakeTheDefenceRuleAndTheGaugeFollows) {
  // The fixture's 0.5 is neutral and lets a hit through whole, as the other tests assume. Both
  // defence values are raised here, before the ship is made.
  talents->UpdateShipMultipliers(0.5f, 0.6f, 0.5f);  // baseRateDEF 1.2
  talents->collectionBonus = 100;
  talents->UpdateBonusCollectMult();  // collecBonusDef 1.25
  Player_Stat* ship = MakeShip();
  Hit(ship, 100);
  EXPECT_FLOAT_EQ(ship->lifePoints, 3000 - 64);  // 100 x 0.8 / 1.25
  EXPECT_FLOAT_EQ(healthFill->fillAmount(), (3000 - 64) / 3000.0f);
  EXPECT_EQ(ship->attacksTakenPerSecond, 1);
  // The window adds up damage after defence, 64 and not the incoming 100.
  EXPECT_FLOAT_EQ(ship->damageTakenPerSecond, 64);
}

TEST_F(PlayerStatTest, HealsFillExactlyToTheMaximum) {
  Player_Stat* ship = MakeShip();
  Hit(ship, 500);
  // 2500 + 2000 would be 4500, so the cap at 3000 is what is tested.
  ship->TakeDamage(-2000, Vector3(), false, 0);
  EXPECT_FLOAT_EQ(ship->lifePoints, 3000);
  EXPECT_FLOAT_EQ(healthFill->fillAmount(), 1);
  EXPECT_EQ(ship->attacksTakenPerSecond, 1);  // a heal is no hit
}

TEST_F(PlayerStatTest, AtAThirdOfItsLifeTheShipBurnsAndTheAlarmRunsUntilAHealLiftsIt) {
  Player_Stat* ship = MakeShip();
  // 3000 - 1999 leaves 1001, one point above the limit. The next hit leaves exactly 1000, which
  // shows that the limit itself counts as low life.
  Hit(ship, 1999);
  EXPECT_FALSE(Burning(ship));
  Hit(ship, 1);  // exactly a third left
  EXPECT_TRUE(Burning(ship));
  EXPECT_TRUE(ship->burningShip->main.loop);
  // The rate matches the percentage of life lost, cut to a whole number: two thirds is 66.7,
  // giving 66. In the next test 300 points are left and the rate is 90.
  EXPECT_FLOAT_EQ(ship->burningShip->emission.rateOverTime.constant(), 66);
  EXPECT_TRUE(redScreen->activeSelf());
  EXPECT_EQ(log.Count("'LowLife'"), 1u);
  Time::SetTimeScaleAndStep(0, 0);  // the alarm keeps real time
  StepSeconds(1.6f);
  EXPECT_EQ(log.Count("'LowLife'"), 2u);

  // Ten points bring the life to 1010, just above the third, which is enough to end both the
  // flames and the alarm.
  ship->TakeDamage(-10, Vector3(), false, 0);
  EXPECT_FALSE(Burning(ship));
  EXPECT_FALSE(redScreen->activeSelf());
  // Longer than the 1.6 s in which the alarm sounded again above, so an alarm still running would
  // raise the count.
  StepSeconds(3);
  EXPECT_EQ(log.Count("'LowLife'"), 2u);
}

TEST_F(PlayerStatTest, ALowerLifeFeedsTheFlamesHarder) {
  Player_Stat* ship = MakeShip();
  Hit(ship, 2700);
  EXPECT_FLOAT_EQ(ship->burningShip->emission.rateOverTime.constant(), 90);
  EXPECT_EQ(log.Count("'LowLife'"), 1u);  // one alarm, however many low-life hits
}

TEST_F(PlayerStatTest, AtZeroLifeTheContinueIsOfferedOnceAndLaterHitsOnlyDisableTheCollider) {
  SavableManager::SetBonusLifeAmount(1);
  Player_Stat* ship = MakeShip();
  // The continue freezes time in phase 2 but leaves the collider on; it is the following hit that
  // turns the collider off, without taking life or offering the continue again.
  Hit(ship, 5000);
  EXPECT_EQ(run->gamePhase, 2);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(ColliderOn(ship));
  const float life = ship->lifePoints;
  Hit(ship, 100);
  EXPECT_FALSE(ColliderOn(ship));
  EXPECT_FLOAT_EQ(ship->lifePoints, life);
  EXPECT_EQ(run->gamePhase, 2);
}

TEST_F(PlayerStatTest, TheContinueRefillReturnsTheRunToPlayInRealTime) {
  SavableManager::SetBonusLifeAmount(1);
  Player_Stat* ship = MakeShip();
  Hit(ship, 5000);
  // This second hit is needed to switch the collider off, so that the refill can be seen switching
  // it back on.
  Hit(ship, 1);
  ASSERT_FALSE(ColliderOn(ship));
  ship->CallRoutineFullHealthRegen();
  EXPECT_TRUE(ColliderOn(ship));
  EXPECT_FALSE(Burning(ship));
  // Time scale is 0 here, so a refill waiting on game time would never move. Halfway through,
  // phase and time must still be frozen; they change only once the life is full.
  StepSeconds(0.5f);
  EXPECT_LT(ship->lifePoints, 3000);
  EXPECT_EQ(run->gamePhase, 2);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  // Fifty waits of 0.02 s take at least 1 s, and longer where each rounds up to a whole frame. The
  // two spells together give 2 s, which leaves room for that.
  StepSeconds(1.5f);  // 50 steps of at least 0.02 s of real time
  EXPECT_FLOAT_EQ(ship->lifePoints, 3000);
  EXPECT_EQ(run->gamePhase, 1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);

  Hit(ship, 5000);  // the second time there is no continue left: the last stand
  EXPECT_EQ(run->gamePhase, 3);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
}

// The refill hands time and phase back only where a continue had frozen the run. Started in phase
// 1 or 5 it fills the life and must not overwrite a slowed or paused clock.
TEST_F(PlayerStatTest, AHealBonusRefillLeavesTimeAndPhaseAlone) {
  Player_Stat* ship = MakeShip();
  Hit(ship, 1000);
  Time::SetTimeScaleAndStep(0.2f, 0.01f);  // an aim is running
  ship->CallRoutineFullHealthRegen();
  StepSeconds(2);
  EXPECT_FLOAT_EQ(ship->lifePoints, 3000);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
  EXPECT_EQ(run->gamePhase, 1);

  Hit(ship, 1000);
  run->gamePhase = 5;  // paused
  Time::SetTimeScaleAndStep(0, 0);
  ship->CallRoutineFullHealthRegen();
  StepSeconds(2);
  EXPECT_FLOAT_EQ(ship->lifePoints, 3000);
  EXPECT_EQ(run->gamePhase, 5);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
}

// The save record is new for each test and no bonus life is granted, so the same hit that offered
// a continue above goes straight to phase 3, and the collider goes off at once.
TEST_F(PlayerStatTest, WithoutABonusLifeTheShipGoesDownToTheLastStand) {
  Player_Stat* ship = MakeShip();
  GameObject::Create("SpaceShipManager")->AddComponent<SpaceShipManager>()->spaceShipInstance = ship;
  Hit(ship, 5000);
  EXPECT_EQ(run->gamePhase, 3);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  EXPECT_FALSE(ColliderOn(ship));
}

TEST_F(PlayerStatTest, TheShieldBonusAbsorbsHitsAndTurnsTheRingEntriesInOrder) {
  talents->eliteShieldBonus = true;
  Player_Stat* ship = MakeShip();
  for (int i = 0; i < 10; ++i) {
    // Read before the hit: hit number i uses entry i, and the tenth brings the number back from 9
    // to 0.
    EXPECT_EQ(ship->shieldRotationNumber, i);
    Hit(ship, 100);
  }
  EXPECT_EQ(ship->shieldRotationNumber, 0);
  EXPECT_FLOAT_EQ(ship->lifePoints, 3000);
  EXPECT_EQ(ship->attacksTakenPerSecond, 10);  // absorbed hits still count
  EXPECT_EQ(log.Count("'EnergyShield'"), 10u);
  // Entry 0 was turned by the first hit and not reached again. With the ship at the origin, (3, 1)
  // divided by its length, the root of 10, gives about (0.949, 0.316).
  const Vector3 up = ship->energyShieldImpactList[0]->transform().up();
  EXPECT_NEAR(up.x, 3 / std::sqrt(10.0f), 1e-5f);  // toward the hit at (3, 1)
  EXPECT_NEAR(up.y, 1 / std::sqrt(10.0f), 1e-5f);

  Hit(ship, 100, true);  // a bypassing hit under the shield bonus: nothing at all
  EXPECT_FLOAT_EQ(ship->lifePoints, 3000);
  EXPECT_EQ(ship->attacksTakenPerSecond, 10);
}

TEST_F(PlayerStatTest, ARingShorterThanTenWrapsAtItsLength) {
  talents->eliteShieldBonus = true;
  // The length must be set between creation and start, because the ring is built to it at the
  // start.
  Player_Stat* ship = MakeShip([](Player_Stat& s) { s.maxAmountOfImpacts = 4; });
  ASSERT_EQ(ship->energyShieldImpactList.size(), 4u);
  for (int i = 0; i < 6; ++i) Hit(ship, 100);
  // Six hits on four entries: 0, 1, 2, 3, 0, 1, so entry 2 is next.
  EXPECT_EQ(ship->shieldRotationNumber, 2);
  EXPECT_FLOAT_EQ(ship->lifePoints, 3000);
}

TEST_F(PlayerStatTest, ARingLongerThanTenWrapsAtTen) {
  talents->eliteShieldBonus = true;
  // The number wraps at ten or at the ring's length, whichever is smaller, so entries 10 and 11 of
  // this ring are passed over.
  Player_Stat* ship = MakeShip([](Player_Stat& s) { s.maxAmountOfImpacts = 12; });
  ASSERT_EQ(ship->energyShieldImpactList.size(), 12u);
  for (int i = 0; i < 10; ++i) Hit(ship, 100);
  EXPECT_EQ(ship->shieldRotationNumber, 0);
  Hit(ship, 100);
  EXPECT_EQ(ship->shieldRotationNumber, 1);
}

// The impact holder rides with the ship wherever it flies, so impacts play on the ship.
TEST_F(PlayerStatTest, ShieldImpactsPlayOnTheShipWhereverItFlies) {
  talents->eliteShieldBonus = true;
  Player_Stat* ship = MakeShip();
  GameObject* holder = GameObject::Find("EnergyShieldList");
  ship->transform().SetPosition({40, 2, 0});
  Step();
  EXPECT_EQ(holder->transform().position(), Vector3(40, 2, 0));

  // A hit in the same frame as a move still lands on the ship.
  ship->transform().SetPosition({41, -1, 0});
  // There is deliberately no step between move and hit: the impact must be placed from the ship's
  // present position, not from where the holder was left in the last frame.
  Hit(ship, 100);
  EXPECT_EQ(ship->energyShieldImpactList[0]->transform().position(), Vector3(41, -1, 0));
}

using HubShipTest = ShipTest;

TEST_F(HubShipTest, TheImpactHolderFollowsTheHubShip) {
  MakeHub();
  Player_Stat* ship = MakeShip();
  ship->transform().SetPosition({-3, 4, 0});
  Step();
  EXPECT_EQ(GameObject::Find("EnergyShieldList")->transform().position(), Vector3(-3, 4, 0));
  // The last entry is checked too, to show that the ring's children move with their holder.
  EXPECT_EQ(ship->energyShieldImpactList[9]->transform().position(), Vector3(-3, 4, 0));
}

TEST_F(PlayerStatTest, UnshieldedAndBypassingHitsPlayTheImpactExplosionWhereTheyLand) {
  Player_Stat* ship = MakeShip();
  Hit(ship, 10);
  // Without the shield bonus a bypassing hit plays the explosion like any other, hence two
  // children in the holder.
  Hit(ship, 10, true);
  GameObject* holder = GameObject::Find("TMPObjects");
  ASSERT_EQ(holder->childCount(), 2u);
  EXPECT_EQ(holder->GetChild(0)->transform().position(), Vector3(3, 1, 0));
  ship->psExplosion = nullptr;  // without an effect, nothing plays
  Hit(ship, 10);
  EXPECT_EQ(holder->childCount(), 2u);
}

TEST_F(PlayerStatTest, TheSpeedBonusMakesEveryHitHarmless) {
  talents->eliteSpeedBonus = true;
  Player_Stat* ship = MakeShip();
  Hit(ship, 500);
  Hit(ship, 500, true);
  EXPECT_FLOAT_EQ(ship->lifePoints, 3000);
}

TEST_F(PlayerStatTest, AHitOfZeroIsAHealOfZeroThatOnlyRefreshesTheGauge) {
  Player_Stat* ship = MakeShip();
  // The gauge is set wrong on purpose; with the life already full, only a refresh can bring it
  // from 0.2 back to 1.
  healthFill->SetFillAmount(0.2f);
  Hit(ship, 0);
  EXPECT_FLOAT_EQ(ship->lifePoints, 3000);
  EXPECT_FLOAT_EQ(healthFill->fillAmount(), 1);
  EXPECT_EQ(ship->attacksTakenPerSecond, 0);  // no hit for the emergency-shield window
  EXPECT_EQ(GameObject::Find("TMPObjects")->childCount(), 0u);  // and no impact effect
}

// The ship's clips call back into the ship by name: the boost bursts and the departure sound.
TEST_F(PlayerStatTest, TheEntryAndBailOutClipsFireTheBoostBurstsAndTheDepartureSound) {
  Player_Stat* ship = MakeShip();
  ship->PlayerEntryAnimation();
  StepSeconds(0.3f);
  for (const Ref<ParticleSystem>& burst : ship->speedBurstPS) EXPECT_TRUE(burst->isPlaying());
  EXPECT_EQ(log.Count("'ShipDeparture'"), 0u);

  // The bursts are stopped first, or those left from the entry clip would pass for the ones of the
  // bail-out clip.
  for (const Ref<ParticleSystem>& burst : ship->speedBurstPS) burst->Stop();
  ship->PlayerBailOutAnimation();
  StepSeconds(0.2f);
  EXPECT_EQ(log.Count("'ShipDeparture'"), 1u);
  for (const Ref<ParticleSystem>& burst : ship->speedBurstPS) EXPECT_TRUE(burst->isPlaying());
}

// --- emergency shield -------------------------------------------------------------

class EmergencyShieldTest : public PlayerStatTest {
protected:
  // The cooldown is set before the ship is made. The fixture's default of 9999 is above the limit
  // of ten, which keeps this shield out of the other tests.
  Player_Stat* MakeShieldedShip(float cooldown) {
    talents->energyShieldCD = cooldown;
    return MakeShip();
  }
};

TEST_F(EmergencyShieldTest, TenHitsInOneSecondRaiseTheShieldForThreeSeconds) {
  Player_Stat* ship = MakeShieldedShip(5);
  for (int i = 0; i < 10; ++i) Hit(ship, 1);
  // The tenth hit does not raise the shield by itself; the window is judged when its second is
  // over, so at 0.9 s it is still down and at 1.1 s up.
  StepSeconds(0.9f);
  EXPECT_FALSE(ship->emergencyShield);
  StepSeconds(0.2f);
  EXPECT_TRUE(ship->emergencyShield);
  EXPECT_FALSE(ship->canEnableEmergencyShield);
  EXPECT_EQ(ship->attacksTakenPerSecond, 0);
  const float life = ship->lifePoints;
  Hit(ship, 50);
  EXPECT_FLOAT_EQ(ship->lifePoints, life);
  StepSeconds(3);
  EXPECT_FALSE(ship->emergencyShield);
}

TEST_F(EmergencyShieldTest, NineSmallHitsDoNotButFifteenPercentOfTheLifeDoes) {
  Player_Stat* ship = MakeShieldedShip(5);
  for (int i = 0; i < 9; ++i) Hit(ship, 1);
  StepSeconds(1.2f);
  EXPECT_FALSE(ship->emergencyShield);
  // The neutral defence lets all 450 through, exactly 0.15 x 3000, so the limit itself is enough.
  Hit(ship, 450);  // 15 % of 3000
  StepSeconds(1.1f);
  EXPECT_TRUE(ship->emergencyShield);
}

// The cooldown is counted from the moment the shield drops: up 3 s, then energyShieldCD s.
TEST_F(EmergencyShieldTest, TheCooldownStartsWhenTheShieldDrops) {
  Player_Stat* ship = MakeShieldedShip(5);
  for (int i = 0; i < 10; ++i) Hit(ship, 1);
  StepSeconds(1.05f);
  ASSERT_TRUE(ship->emergencyShield);
  // The rise comes at about 1 s and the clock now stands at 6.55 s: a cooldown counted from the
  // rise would be over, one counted from the drop at 4 s lasts until 9 s. The next wait reaches
  // 9.15 s.
  StepSeconds(5.5f);  // past 5 s from the rise, inside 3 + 5
  EXPECT_FALSE(ship->emergencyShield);
  EXPECT_FALSE(ship->canEnableEmergencyShield);
  StepSeconds(2.6f);
  EXPECT_TRUE(ship->canEnableEmergencyShield);
}

TEST_F(EmergencyShieldTest, ABarrageDuringTheCooldownDoesNotRaiseItAgain) {
  Player_Stat* ship = MakeShieldedShip(5);
  for (int i = 0; i < 10; ++i) Hit(ship, 1);
  // The shield drops at about 4 s and the cooldown runs to about 9 s, so the second barrage and
  // its whole window, ending at 5.3 s, fall inside it.
  StepSeconds(4.2f);  // risen and dropped
  ASSERT_FALSE(ship->emergencyShield);
  for (int i = 0; i < 10; ++i) Hit(ship, 1);
  StepSeconds(1.1f);
  EXPECT_FALSE(ship->emergencyShield);
}

TEST_F(EmergencyShieldTest, ACooldownOfTenOrMoreNeverRaisesIt) {
  Player_Stat* ship = MakeShieldedShip(10);
  for (int i = 0; i < 20; ++i) Hit(ship, 10);
  StepSeconds(2);
  EXPECT_FALSE(ship->emergencyShield);
  EXPECT_EQ(ship->attacksTakenPerSecond, 20);  // nobody empties the window
}

// --- ramming ------------------------------------------------------------------------

class RammingTest : public ShipTest {
protected:
  // An enemy collider overlapping the ship, so the next physics step reports the contact.
  Enemy_Stat* RamEnemy(Player_Stat* ship, float life, Enemy_Stat::EnemyTypeList type) {
    // The damage of 100 is what the ramming test in a run expects the ship to lose.
    Enemy_Stat* enemy = MakeEnemy(life, 100);
    enemy->EnemyType = type;
    // The carrier is moved and not the enemy, so the enemy keeps its place on it.
    enemy->shipParent->transform().SetPosition(ship->transform().position());
    enemy->gameObject()->AddComponent<BoxCollider2D>()->SetSize(Vector2(1, 1));
    return enemy;
  }
};

TEST_F(RammingTest, InARunTheRammedEnemyDiesAndTheShipTakesItsDamageThroughTheShield) {
  MakeRun();
  talents->eliteShieldBonus = false;
  // The shield is put up before the ship starts, so the loss of 100 further down shows that
  // ramming goes through it.
  Player_Stat* ship = MakeShip([](Player_Stat& s) { s.emergencyShield = true; });
  Enemy_Stat* enemy = RamEnemy(ship, 500, Enemy_Stat::EnemyTypeList::EliteHeal);
  Step(3);
  EXPECT_TRUE(enemy->isExploding);
  EXPECT_FALSE(enemy->eliteHealShouldDrop);
  EXPECT_FALSE(enemy->shipParent->activeSelf());
  EXPECT_FLOAT_EQ(ship->lifePoints, 2900);
}

TEST_F(RammingTest, InTheHubTheEnemyStillDiesAndTheShipIsUntouched) {
  MakeHub();
  Player_Stat* ship = MakeShip();
  Enemy_Stat* enemy = RamEnemy(ship, 500, Enemy_Stat::EnemyTypeList::Normal);
  Step(3);
  EXPECT_FALSE(enemy->shipParent->activeSelf());
  EXPECT_FLOAT_EQ(ship->lifePoints, 3000);
  ship->TakeDamage(-100, Vector3(), false, 0);
  // This is the telling call: the heal before it could not raise a full life anyway, but a working
  // hit would leave 2900.
  ship->TakeDamage(100, Vector3(), true, 0);
  EXPECT_FLOAT_EQ(ship->lifePoints, 3000);
}

// --- tilt ---------------------------------------------------------------------------

TEST_F(PlayerStatTest, ATargetWellAboveTiltsTheShipUpAndDriftsItOnce) {
  Player_Stat* ship = MakeShip();
  Enemy_Stat* enemy = MakeEnemy(100);
  enemy->shipParent->transform().SetPosition(ship->transform().position() + Vector3(4, 6, 0));
  ship->TargetManage(enemy);
  EXPECT_TRUE(ship->canDrift);
  Step();
  EXPECT_FALSE(ship->canDrift);
  EXPECT_FALSE(ship->timerDrift);
  StepSeconds(2);
  // The blend value eases over time to 0 for a target well above; with no target it returns to
  // 0.5, the level position.
  EXPECT_NEAR(ship->_oldLerp, 0, 0.01f);
  EXPECT_NEAR(ship->playerSelfAnim->GetFloat("BlendRot"), ship->_oldLerp, 1e-6f);
  // The drift is used up in the first step, and about 3.1 s later the timer is ready again.
  StepSeconds(1.1f);
  EXPECT_TRUE(ship->timerDrift);

  ship->TargetManage(nullptr);
  StepSeconds(2);
  EXPECT_NEAR(ship->_oldLerp, 0.5f, 0.01f);
}

}  // namespace
