/*
 * Checks the bursts of the elites and of the run: how much they take, what they ignore, how long
 * they live and which of them end the run. Copies come from the pool through StorageManager.
 * Damage amounts are checked by calling OnTriggerEnter2D directly, while contact, reuse and clips
 * are checked by letting the engine step. Enemies and weapons often get a huge current life after
 * their maximum is set, because the burst's amount follows the maximum and the full loss must
 * remain visible.
 */
#include <gtest/gtest.h>

#include "combat/EliteBomb.h"
#include "combat/EliteBurst.h"
#include "combat/EliteSkullScript.h"
#include "combat/TargetableWeapon_Stat.h"
#include "combat/EliteTestFixture.h"
#include "content/RunObjectContent.h"
#include "core/NotBuiltYet.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"

namespace {

class BurstTest : public EliteTest {
protected:
  // The burst component sits on the root of the copy, unlike an enemy, which Spawn finds on the
  // carrier's first child. The copy may be one that an earlier burst gave back.
  EliteBurst* Burst(const char* name, Vector3 at) {
    GameObject* copy = StorageManager::NewInstantiate(Templates::Get(name), at, Quaternion::identity(), nullptr);
    return copy->GetComponent<EliteBurst>();
  }
  TargetableWeapon_Stat* Shootable(Vector3 at, float life) {
    GameObject* copy = StorageManager::NewInstantiate(Templates::Get(EnemyWeaponContent::kShootableWeapon), at,
                                                      Quaternion::identity(), nullptr);
    auto* weapon = copy->GetComponent<TargetableWeapon_Stat>();
    // Both values are set because a burst's share is worked out from the maximum, while the
    // current life decides whether the weapon survives.
    weapon->lifePoints = weapon->maxLifePoints = life;
    return weapon;
  }
};

TEST_F(BurstTest, EachBurstTakesItsShareOfWhatItTouches) {
  MakeRun();
  struct Case {
    const char* burst;
    float baseRate;
    float maxLife;
    float taken;  // by an enemy; a shootable weapon takes the burst's amount as it comes
  };
  // The rates differ from 1 in every case but the bomb's, so a result that scaled with the rate
  // would show: the crit burst takes 100 / 5 = 20 at rate 2, not 40. The last three take the whole
  // maximum plus 10, for example 30 + 10 = 40.
  const Case cases[] = {
      {EliteContent::kCritBurst, 2, 100, 20},        // a fifth, whatever the attack rate
      {EliteContent::kChainBurst, 2, 100, 50},       // half
      {EliteContent::kEliteBombBurst, 1, 30, 40},    // all of it + 10
      {EliteContent::kIEMBurst, 3, 100, 110},
      {RunObjectContent::kRadioactiveBurst, 0.5f, 200, 210},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.burst);
    talents->baseRateDMG = c.baseRate;
    // No step runs in this loop, and the burst stands far from its targets, so the direct calls
    // below are the only source of damage.
    EliteBurst* burst = Burst(c.burst, Vector3(50, 50, 0));
    Enemy_Stat* enemy = SpawnNormal(Vector3(-50, 0, 0), c.maxLife);
    enemy->lifePoints = 1e6f;  // so that the whole amount shows
    burst->OnTriggerEnter2D(*enemy->GetComponent<BoxCollider2D>());
    EXPECT_FLOAT_EQ(1e6f - enemy->lifePoints, c.taken);

    TargetableWeapon_Stat* weapon = Shootable(Vector3(-60, 0, 0), c.maxLife);
    weapon->lifePoints = 1e6f;
    burst->OnTriggerEnter2D(*weapon->GetComponent<CircleCollider2D>());
    EXPECT_FLOAT_EQ(1e6f - weapon->lifePoints, c.taken);
  }
}

TEST_F(BurstTest, TheBombsBurstDestroysAShootableWeaponWhateverTheAttackRate) {
  MakeRun();
  talents->baseRateDMG = 2;  // the burst's amount is not divided for a weapon that never multiplies
  TargetableWeapon_Stat* weapon = Shootable(Vector3(0, 0, 0), 30);
  // The burst takes 30 + 10 = 40, enough for a life of 30. Divided by the rate of 2 it would be
  // 20, and the weapon would survive with 10.
  Burst(EliteContent::kEliteBombBurst, Vector3(0, 0, 0));
  StepSeconds(0.1f);
  EXPECT_FALSE(weapon->gameObject()->activeSelf());
}

TEST_F(BurstTest, AnEnemyThatLeavesAndReentersIsHitTwice) {
  MakeRun();
  EliteBurst* burst = Burst(EliteContent::kEliteBombBurst, Vector3(0, 0, 0));
  burst->gameObject()->GetComponent<Animator>()->SetEnabled(false);  // no clip despawns it
  Enemy_Stat* enemy = SpawnNormal(Vector3(0, 0, 0), 100);
  enemy->lifePoints = 1e6f;
  // Several steps pass with the enemy inside the burst, yet it loses only 100 + 10 once: entering
  // counts, staying does not.
  StepSeconds(0.1f);
  EXPECT_FLOAT_EQ(1e6f - enemy->lifePoints, 110);
  enemy->shipParent->transform().SetPosition(Vector3(40, 0, 0));
  // The engine needs steps with the enemy outside to notice that it left; moving it away and back
  // at once would not count as a new entry.
  StepSeconds(0.1f);
  enemy->shipParent->transform().SetPosition(Vector3(0, 0, 0));
  StepSeconds(0.1f);
  EXPECT_FLOAT_EQ(1e6f - enemy->lifePoints, 220);
}

TEST_F(BurstTest, AReusedChainBurstGetsItsColliderBackAndLivesTwoSeconds) {
  MakeRun();
  EliteBurst* burst = Burst(EliteContent::kChainBurst, Vector3(0, 0, 0));
  auto* circle = burst->GetComponent<CircleCollider2D>();
  // Just over one second in, the collider is already off although the burst stays active for about
  // another second.
  StepSeconds(1.05f);
  EXPECT_FALSE(circle->enabled());
  StepSeconds(1.0f);
  EXPECT_FALSE(burst->gameObject()->activeSelf());  // back in the pool

  EliteBurst* again = Burst(EliteContent::kChainBurst, Vector3(0, 0, 0));
  // The rest of the test is about a reused copy, so it stops here if the pool returned another
  // one.
  ASSERT_EQ(again, burst);
  EXPECT_TRUE(circle->enabled());
  Enemy_Stat* enemy = SpawnNormal(Vector3(0, 0, 0), 100);
  enemy->lifePoints = 1e6f;
  // The hit comes from real contact this time, so a collider that is enabled but no longer
  // detected would fail as well. Half of 100 is 50.
  StepSeconds(0.1f);
  EXPECT_FLOAT_EQ(1e6f - enemy->lifePoints, 50);
}

TEST_F(BurstTest, GeneratorsMinesAndTheShipAreNotTouched) {
  MakeRun();
  Player_Stat* ship = MakeShip();
  const float shipLife = ship->lifePoints;
  EliteBurst* burst = Burst(EliteContent::kIEMBurst, Vector3(0, 0, 0));
  GameObject* mine = StorageManager::NewInstantiate(Templates::Get(EnemyWeaponContent::kMine), Vector3(50, 0, 0),
                                                    Quaternion::identity(), nullptr);
  // Handing over the colliders directly tests the burst's own choice of targets, without depending
  // on which layers or shapes would meet.
  burst->OnTriggerEnter2D(*mine->GetComponent<CircleCollider2D>());
  burst->OnTriggerEnter2D(*ship->GetComponent<CircleCollider2D>());
  EXPECT_TRUE(mine->activeSelf());
  EXPECT_FLOAT_EQ(ship->lifePoints, shipLife);
}

TEST_F(BurstTest, ClipHooksEndTheRunOnlyForThePulseAndTheRadioactiveBurst) {
  MakeRun();
  MakeLevel();
  EliteBurst* pulse = Burst(EliteContent::kIEMBurst, Vector3(0, 0, 0));
  EliteBurst* radio = Burst(RunObjectContent::kRadioactiveBurst, Vector3(0, 0, 0));
  EliteBurst* chain = Burst(EliteContent::kChainBurst, Vector3(0, 0, 0));
  NotBuiltYet::Clear();
  // Four calls that must do nothing: both hooks on the chain burst, then on the other two the hook
  // that belongs to its counterpart. One check after them covers all four.
  chain->CallEndGame();
  chain->CallRadioactiveEnd();
  pulse->CallRadioactiveEnd();
  radio->CallEndGame();
  EXPECT_NE(run->gamePhase, 4);
  pulse->CallEndGame();
  EXPECT_EQ(run->gamePhase, 4);
  EXPECT_TRUE(log.Contains("========END GAME======="));
  // Without leaving phase 4 here, the check after the radioactive hook would pass on the result of
  // the pulse.
  run->gamePhase = 1;  // as if a second run
  radio->CallRadioactiveEnd();
  EXPECT_EQ(run->gamePhase, 4);
  EXPECT_EQ(run->endReason, "destroyed");
}

TEST_F(BurstTest, ThePulseFollowsTheShipsModelAndItsClipEndsTheRun) {
  MakeRun();
  MakeLevel();
  Player_Stat* ship = MakeShip();
  SpaceShipManager* ships = GameObject::Create("SpaceShipManager")->AddComponent<SpaceShipManager>();
  // The pulse is never handed the ship; it gets the model to follow from this manager. It is
  // created at the origin, so reaching (3, 1) proves the follow.
  ships->spaceShipMeshGO = ship->gameObject();
  ship->transform().SetPosition(Vector3(3, 1, 0));
  EliteBurst* pulse = Burst(EliteContent::kIEMBurst, Vector3(0, 0, 0));
  Step();
  EXPECT_EQ(pulse->transform().position(), Vector3(3, 1, 0));
  // Long enough for the clip to play out. No hook is called by hand here, so the end of the run
  // has to come from the clip itself.
  StepSeconds(2.6f);
  EXPECT_EQ(run->gamePhase, 4);
  EXPECT_FALSE(pulse->gameObject()->activeSelf());
}

TEST_F(BurstTest, TheBombReleasesItsBurstThenLeaves) {
  MakeRun();
  GameObject* bomb = StorageManager::NewInstantiate(Templates::Get(EliteContent::kBomb), Vector3(2, 0, 0),
                                                    Quaternion::identity(), nullptr);
  // The enemy stands two units from the bomb. The burst has to reach that far, and its 100 + 10
  // exceeds the enemy's life of 100.
  Enemy_Stat* enemy = SpawnNormal(Vector3(4, 0, 0), 100);
  StepSeconds(1.1f);
  EXPECT_FALSE(bomb->activeSelf());
  EXPECT_TRUE(enemy->isExploding);
}

TEST_F(BurstTest, TheSkullHangsBelowItsElite) {
  GameObject* elite = GameObject::Create("Elite");
  elite->transform().SetPosition(Vector3(4, 2, 1));
  auto* skull = Instantiate(Templates::Get(EliteContent::kSkull))->GetComponent<EliteSkullScript>();
  skull->eliteToFollow = elite;
  Step();
  // The skull keeps the elite's x and z and hangs 1.5 lower: 2 - 1.5 = 0.5.
  EXPECT_EQ(skull->transform().position(), Vector3(4, 0.5f, 1));
}

}  // namespace
