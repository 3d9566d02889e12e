// The phased boss: phases of parts switched on by its animation, the end of each phase by
// variant, the body's damage and its defeat, and what the level generator's triggers reach.
#include <gtest/gtest.h>

#include "combat/BossRunCalls.h"

#include "combat/BossPart_Stat.h"
#include "combat/Boss_Stat.h"
#include "combat/MouseColliderEnemyScript.h"
#include "content/LevelEnemyContent.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "run/ActionTracker.h"
#include "ShipTestFixture.h"

namespace {

using BossType = Boss_Stat::BossType;

// Builds a small phased boss by hand and drives it by calling the phase methods that its animation
// would call. The animator is read for the triggers the boss sets, BossRunCalls for the calls made
// toward the run, and ActionTracker for the counted kills. MakeBoss fills the shared pointers, so
// they refer to the boss built last.
class PhasedBossTest : public ShipTest {
protected:
  // Two parts in phase 1, one in 2, one in 3, and an independent final beam.
  Boss_Stat* MakeBoss(BossType type, float life = 1000) {
    GameObject* carrier = GameObject::Create("Carrier");
    body = GameObject::Create("PhasedBoss", carrier);
    body->AddComponent<BoxCollider2D>();
    animator = body->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController("PhasedBoss");
    GameObject::Create("TouchCollider", body)->AddComponent<MouseColliderEnemyScript>();
    boss = body->AddComponent<Boss_Stat>();
    boss->myBossType = type;
    boss->initLifePoints = life;
    boss->shipParent = carrier;
    // Adds three more shields on every call, while the boss is given the first three of the list.
    // A test that builds another boss and looks at its shields has to clear the list first.
    for (const char* n : {"Shield1", "Shield2", "Shield3"}) shields.push_back(GameObject::Create(n)->AddComponent<ParticleSystem>());
    boss->protecShieldPS = shields[0];
    boss->protecShieldPS02 = shields[1];
    boss->protecShieldPS03 = shields[2];
    const std::pair<int, const char*> parts[] = {{1, "LaserShoot"}, {1, "LaserShoot"}, {2, "RayShoot"}, {3, "BeamShoot"},
                                                 {0, "FinalBeam"}};
    // The index is the phase number, with 0 for the independent parts, so a row of the table above
    // finds its list directly.
    std::vector<Ref<GameObject>>* lists[] = {&boss->bossPartIndependant, &boss->bossPartPhase1, &boss->bossPartPhase2,
                                             &boss->bossPartPhase3};
    for (const auto& [phase, action] : parts) {
      GameObject* o = GameObject::Create(std::string("Part_") + action + std::to_string(phase), body);
      auto* p = o->AddComponent<BossPart_Stat>();
      p->actionType = action;
      // Gives each phase its own life: 100 for the independent part, then 200, 300 and 400. A
      // check on the life thus also shows which phase a part belongs to.
      p->initLifePoints = 100 + 100.0f * static_cast<float>(phase);
      // Long enough that no part fires its main action while these tests run.
      p->timerMainAction = 100;
      lists[phase]->push_back(o);
    }
    // The parts must be in their lists before this step, in which the boss starts, counts them and
    // puts up its shields.
    Step();
    return boss;
  }
  BossPart_Stat* PartOf(int phase, size_t i = 0) { return boss->PartsOf(phase)[i]; }
  void KillPhase(int phase) {
    // Far more than any part's life, so one hit is enough whatever phase it is in.
    for (BossPart_Stat* p : boss->PartsOf(phase)) p->TakeDamage(1e9f, Vector3(), false, 0);
  }
  // Call it before the boss can be defeated by a test that reads ActionTracker::instance.
  void MakeTally() { GameObject::Create("ActionTracker")->AddComponent<ActionTracker>(); }

  GameObject* body = nullptr;
  Animator* animator = nullptr;
  Boss_Stat* boss = nullptr;
  std::vector<ParticleSystem*> shields;
};

TEST_F(PhasedBossTest, StartShieldsTheBodyAndTheLastPhaseOpensIt) {
  MakeBoss(BossType::Boss03);
  // Both the body's collider and the touch collider are off until the last phase, so the body
  // can't be hit or targeted while its parts stand.
  EXPECT_FALSE(boss->mainCollider->enabled());
  EXPECT_FALSE(boss->mouseCollider->activeSelf());
  EXPECT_FLOAT_EQ(boss->lifePoints, 1000);
  EXPECT_EQ(boss->itemList1Count, 2);
  EXPECT_EQ(boss->itemList3Count, 1);
  EXPECT_TRUE(shields[0]->isPlaying());
  EXPECT_TRUE(shields[1]->isPlaying());
  boss->BossLastPhase();
  EXPECT_TRUE(boss->mainCollider->enabled());
  EXPECT_TRUE(boss->mouseCollider->activeSelf());
  // Zero means no shield: it stops the one that was playing.
  boss->EnableShield(0);
  EXPECT_FALSE(shields[0]->isPlaying());
}

TEST_F(PhasedBossTest, PartsTakeTheirOwnLifeWhenTheirPhaseStartsAndReportOnceWithIt) {
  MakeBoss(BossType::Boss02);
  EXPECT_FALSE(PartOf(1)->activated);
  boss->BossPhase1();
  EXPECT_TRUE(PartOf(1)->activated);
  EXPECT_FLOAT_EQ(PartOf(1)->lifePoints, 200);
  EXPECT_FLOAT_EQ(PartOf(1)->maxLifePoints, 200);
  EXPECT_FALSE(PartOf(2)->activated);
  // Ends the same part three times, twice by damage and once directly. The count may drop only
  // from 2 to 1, or the phase would end with a part still standing.
  PartOf(1, 0)->TakeDamage(1e9f, Vector3(), false, 0);
  PartOf(1, 0)->TakeDamage(1e9f, Vector3(), false, 0);
  PartOf(1, 0)->DestroyProcess();
  EXPECT_EQ(boss->itemList1Count, 1);
  EXPECT_FALSE(animator->IsTriggerSet("EndOfPhaseTrigger"));
  // Boss01's third phase only deals drones; the b-variant activates its parts.
  MakeBoss(BossType::Boss01);
  boss->BossPhase3();
  EXPECT_FALSE(PartOf(3)->activated);
  // Phase 3 parts have 100 + 3 x 100 = 400 points, taken when the phase activates them.
  boss->BossPhase3b();
  EXPECT_TRUE(PartOf(3)->activated);
  EXPECT_FLOAT_EQ(PartOf(3)->lifePoints, 400);
}

TEST_F(PhasedBossTest, TheLastPartOfAPhaseByVariant) {
  struct Case {
    BossType type;
    int phase;
    const char* trigger;  // null: none
    // Refers to the first shield after the phase has ended. The next two say whether the boss
    // counts as killed and whether it ends through the special booster call.
    bool shieldPlays;
    bool killed;
    bool specialEnd;
  } cases[] = {
      {BossType::Boss01, 1, "EndOfPhaseTrigger", true, false, false},
      {BossType::Boss01, 3, "EndOfPhaseTrigger", true, true, false},
      {BossType::Boss02, 2, "EndOfPhaseTrigger", false, false, false},
      {BossType::Boss02, 3, "EndOfPhaseTrigger", false, true, false},
      {BossType::Boss03, 1, nullptr, false, false, false},
      {BossType::Boss03, 2, "EndOfPhaseTrigger", true, false, false},
      {BossType::Boss03, 3, "EndOfBossTrigger", true, true, true},
  };
  for (const Case& c : cases) {
    // Each case starts in a fresh world, so triggers, tallies and recorded calls of the last one
    // can't leak in. The shield pointers belong to the old world and are dropped, and the tally
    // has to be made again before the boss.
    Engine::Reset();
    shields.clear();
    MakeTally();
    MakeBoss(c.type);
    // Takes down the shield put up at the start, so that one playing afterwards was raised by the
    // end of the phase.
    if (c.type != BossType::Boss03) boss->EnableShield(0);
    boss->BossPhase1();
    boss->BossPhase2();
    // The b-variant is used because it activates the third phase's parts for Boss01 as well.
    boss->BossPhase3b();
    KillPhase(c.phase);
    const std::string what = "variant " + std::to_string(static_cast<int>(c.type)) + " phase " + std::to_string(c.phase);
    // Both triggers are checked in every case, so setting the wrong one, or both, fails too.
    for (const char* t : {"EndOfPhaseTrigger", "EndOfBossTrigger"})
      EXPECT_EQ(animator->IsTriggerSet(t), c.trigger && std::string(c.trigger) == t) << what << " " << t;
    EXPECT_EQ(shields[0]->isPlaying(), c.shieldPlays) << what;
    // For a special end this check doesn't ask for the bossKilled record; there the kill is read
    // from the tally in the next check.
    EXPECT_EQ(BossRunCalls::CountSkipped("bossKilled=true") > 0 || c.specialEnd, c.killed) << what;
    EXPECT_EQ(ActionTracker::instance->killedBoss, c.killed ? 1 : 0) << what;
    // The mini-boss is its mission's marked enemy: its objective counts marked kills.
    EXPECT_EQ(ActionTracker::instance->killedMarkedTotal, ActionTracker::instance->killedBoss) << what;
    EXPECT_EQ(BossRunCalls::CountSkipped("SpecialBoosterEndGame"), c.specialEnd ? 1 : 0) << what;
  }
  EXPECT_TRUE(log.Contains("C'EST FINI"));
}

TEST_F(PhasedBossTest, Boss03ClearingPhaseOneStartsPhaseTwoAtOnce) {
  MakeBoss(BossType::Boss03);
  boss->BossPhase1();
  // Boss03 sets no trigger after its first phase. It goes on by itself, without waiting for the
  // animation, and the second shield stays up while the first goes down.
  KillPhase(1);
  EXPECT_TRUE(PartOf(2)->activated);
  EXPECT_FALSE(shields[0]->isPlaying());
  EXPECT_TRUE(shields[1]->isPlaying());
}

TEST_F(PhasedBossTest, BodyDamageAndADefeatRepeatedByEveryLaterHitButCountedOnce) {
  MakeTally();
  MakeBoss(BossType::Boss02, 1000);
  // The multiplier of 2 gives 2 x 0.25 = 0.5 of the 100 points, so 50 are lost.
  boss->TakeDamage(100, Vector3(), false, 2);  // a drone hit: a quarter per multiplier
  EXPECT_FLOAT_EQ(boss->lifePoints, 950);
  boss->TakeDamage(1e9f, Vector3(), false, 0);
  EXPECT_TRUE(animator->IsTriggerSet("EndOfPhaseTrigger"));
  // Cleared by hand, so the check after the next hit shows that this hit set it again.
  animator->ResetTrigger("EndOfPhaseTrigger");
  boss->TakeDamage(1, Vector3(), false, 0);
  EXPECT_TRUE(animator->IsTriggerSet("EndOfPhaseTrigger"));
  // Each hit at zero life repeats the call toward the run, but the tally below must stay at one
  // kill.
  EXPECT_EQ(BossRunCalls::CountSkipped("bossKilled=true"), 2);
  EXPECT_EQ(ActionTracker::instance->killedBoss, 1);
  EXPECT_EQ(ActionTracker::instance->killedMarkedTotal, 1);
  EXPECT_TRUE(ActionTracker::instance->shouldLaunchCheck);
  EXPECT_TRUE(boss->defeated());
}

TEST_F(PhasedBossTest, EscapeAndFinalBeamReachThePhasedBossUntilItIsDefeated) {
  MakeBoss(BossType::Boss01);
  boss->OtherBossItemToActivate();
  boss->CallFinalBeam();
  // Long enough for the beam to charge and end the game; the 0.3 s used further down is not.
  StepSeconds(0.8f);
  EXPECT_EQ(BossRunCalls::CountSkipped("EndGame(true,false,false)"), 1);

  // Forgets the first boss's EndGame call, which the later check for none would otherwise find.
  BossRunCalls::ClearSkipped();
  MakeBoss(BossType::Boss01);
  boss->CallFinalBeam();
  StepSeconds(0.3f);
  boss->TakeDamage(1e9f, Vector3(), false, 0);  // dies while its beam charges
  StepSeconds(1);
  // Matches on the start of the call only, so an EndGame with true and any other arguments would
  // be caught as well.
  EXPECT_EQ(BossRunCalls::CountSkipped("EndGame(true"), 0);
  // Once the boss is defeated, an escape or booster call that still arrives must do nothing.
  boss->CallBossEscape();
  EXPECT_FALSE(animator->IsTriggerSet("EscapeBoss"));
  boss->CallBoosterEndGame();
  EXPECT_EQ(BossRunCalls::CountSkipped("SpecialBoosterEndGame"), 0);
}

TEST_F(PhasedBossTest, ThePhasedBossesAreBuiltFromTheTable) {
  for (const char* name : {"Boss_PhasedSentinel", "Boss_PhasedHydra", "Boss_PhasedCitadel"}) {
    GameObject* model = LevelEnemyContent::Get(name);
    ASSERT_NE(model, nullptr) << name;
    // The model is the carrier, and the Boss_Stat sits on its first child, as in MakeBoss.
    auto* b = Instantiate(model)->GetChild(0)->GetComponent<Boss_Stat>();
    ASSERT_NE(b, nullptr) << name;
    // The parts learn their boss and phase when they start, so the links can be checked only after
    // a step.
    Step();
    // Phase 0 is left out here because a boss may have no independent parts; the loop below still
    // checks those it has.
    for (int phase = 1; phase <= 3; ++phase) EXPECT_FALSE(b->PartsOf(phase).empty()) << name << " " << phase;
    for (int phase = 0; phase <= 3; ++phase)
      for (BossPart_Stat* p : b->PartsOf(phase)) {
        EXPECT_EQ(p->phasedBoss.get(), b);
        EXPECT_EQ(p->bossPhase, phase);
        // A part carries no shipParent of its own; it belongs to the boss through phasedBoss.
        EXPECT_FALSE(p->shipParent);
      }
  }
}

}  // namespace
