/*
 * Kills enemies of different kinds and compares what the kill changed with an expected Gain, then
 * checks how an enemy fires its weapon. MakeKind prepares an enemy that one hit destroys, closes
 * the combo and takes a snapshot; the test kills the enemy, and Gained returns the difference
 * between the current counters and that snapshot. Because the snapshot is shared fixture state, a
 * later MakeKind moves the starting point for earlier enemies too. The weapon tests reuse this
 * fixture and record launches in a static list, which their TearDown empties.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "combat/Enemy_Stat.h"
#include "combat/OtherShip_Weapon_Global.h"
#include "combat/ShipTestFixture.h"
#include "core/NotBuiltYet.h"
#include "platform/Random.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "content/LevelContent.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "run/ActionTracker.h"
#include "run/ArcadeGameManager.h"
#include "run/TerrainTrigger.h"
#include "run/TutorialUIManager.h"
#include "run/WorldGenManager.h"

namespace {

using Kind = Enemy_Stat::EnemyTypeList;

// What a kill changed: the score, currency A, the combo and the tally's counters, and the
// calls into parts still to come.
struct Gain {
  // The order matters: expected values are written as positional lists, so Gain{10, 1, 1, 1, 1, 0,
  // 0, {}} means score 10, one A, combo 1, one kill and one elite.
  int score = 0, resourceA = 0, combo = 0, kills = 0, elites = 0, marked = 0, turrets = 0;
  std::vector<std::string> calls;
  bool operator==(const Gain&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Gain& g) {
  out << "score " << g.score << ", A " << g.resourceA << ", combo " << g.combo << ", kills " << g.kills << ", elites "
      << g.elites << ", marked " << g.marked << ", turrets " << g.turrets << ", calls";
  for (const std::string& c : g.calls) out << " " << c;
  return out;
}

class EnemyKillReportTest : public ShipTest {
protected:
  void SetUp() override {
    ShipTest::SetUp();
    talents->criticalRate = -1;  // no critical burst unless a test asks for it
    level = GameObject::Create("WorldGenManager")->AddComponent<WorldGenManager>();
    // One effect per list leaves nothing to chance in the pick, so a test can count the explosion
    // by its name.
    level->enemyExplosions = {MakeEffect("EnemyBoom")};
    level->eliteExplosions = {MakeEffect("EliteBoom")};
    tally = GameObject::Create("ActionTracker")->AddComponent<ActionTracker>();
    // The tutorial's kills place triggers along the track.
    level->triggerTemplate = Templates::Get(LevelContent::kTrigger);
    level->CreateList();
  }
  ParticleSystem* MakeEffect(const std::string& name) {
    GameObject* effect = GameObject::Create(name);
    auto* ps = effect->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    effect->SetActive(false);
    return ps;
  }
  // An enemy of `kind` with a hull box, ready to die from one hit; the combo closed.
  Enemy_Stat* MakeKind(Kind kind, int resQty = 1) {
    Enemy_Stat* enemy = MakeEnemy(1);
    enemy->gameObject()->AddComponent<BoxCollider2D>();
    enemy->EnemyType = kind;
    enemy->ressourceAQty = resQty;
    enemy->shipParent->SetActive(false);  // activation sets up its kind
    enemy->shipParent->SetActive(true);
    // Comes after the reactivation, so the kind's own setup can't leave the enemy protected; with
    // 2 here, an EliteShield takes no linked damage.
    enemy->elite5IsKillable = 0;
    // Closing the combo first means the next kill counts as combo 1 and scores unmultiplied. The
    // hub has no run, hence the check.
    if (run) run->IncreaseCombo(true);
    // The snapshot is taken after the setup, so that nothing done while preparing the enemy counts
    // as a gain.
    before_ = Now();
    triggersBefore_ = WorldGenManager::triggersList ? WorldGenManager::triggersList->childCount() : 0;
    NotBuiltYet::Clear();
    return enemy;
  }
  Gain Now() const {
    Gain g;
    // Without a run the score, currency and combo stay 0, which lets the hub test use the same
    // comparison.
    if (run) g = {run->gameScore, run->resourceACollected, run->combo, 0, 0, 0, 0, {}};
    g.kills = tally->killedEnemiesTotal;
    g.elites = tally->killedEliteTotal;
    g.marked = tally->killedMarkedTotal;
    g.turrets = tally->killedTurretTotal;
    return g;
  }
  // What changed since the last MakeKind (the display's figures aside), the tutorial
  // triggers placed last as "CreateTrigger(type,x)".
  Gain Gained() const {
    const Gain now = Now();
    std::vector<std::string> calls;
    for (const std::string& c : NotBuiltYet::Calls())
      if (c.rfind("Update", 0) != 0) calls.push_back(c);
    // New triggers are found by index: children from the old count onward were added after the
    // snapshot, which relies on additions going to the end of the list.
    GameObject* triggers = WorldGenManager::triggersList.get();
    for (size_t i = triggersBefore_; triggers && i < triggers->childCount(); ++i) {
      const TerrainTrigger* t = triggers->GetChild(i)->GetComponent<TerrainTrigger>();
      std::ostringstream call;
      call << "CreateTrigger(" << t->triggerType << "," << t->transform().position().x << ")";
      calls.push_back(call.str());
    }
    return {now.score - before_.score, now.resourceA - before_.resourceA, now.combo - before_.combo,
            now.kills - before_.kills, now.elites - before_.elites, now.marked - before_.marked,
            now.turrets - before_.turrets, calls};
  }
  // Matches by name prefix, so a suffix on a spawned copy does no harm, and counts active objects
  // only, so a copy that was switched off drops out.
  int Effects(const std::string& name) const {
    int n = 0;
    for (GameObject* child : WorldGenManager::TMPObjects()->Children())
      if (child->name().rfind(name, 0) == 0 && child->activeSelf()) ++n;
    return n;
  }
  WorldGenManager* level = nullptr;
  ActionTracker* tally = nullptr;
  Gain before_;
  size_t triggersBefore_ = 0;
};

TEST_F(EnemyKillReportTest, AKillRunsTheReportInItsOrder) {
  MakeRun();
  // Made before the other enemy, so that both kills are measured from the one snapshot taken by
  // the second MakeKind.
  Enemy_Stat* second = MakeKind(Kind::Normal);
  Enemy_Stat* enemy = MakeKind(Kind::Normal);
  enemy->shipParent->transform().SetPosition(Vector3(3, -2, 0));
  enemy->OnDestruction();
  EXPECT_TRUE(enemy->isExploding);
  EXPECT_EQ(run->lastEnemyKilledPos, Vector2(3, -2));
  EXPECT_FALSE(enemy->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_EQ(Gained(), (Gain{1, 1, 1, 1, 0, 0, 0, {}}));
  EXPECT_EQ(Effects("EnemyBoom"), 1);
  EXPECT_FALSE(enemy->shipParent->activeSelf());
  // The combo rises before the kill scores: a second kill in the same combo scores twice.
  second->OnDestruction();
  // First kill at combo 1 gives 1 point, the second at combo 2 gives 2; currency A isn't
  // multiplied, so it goes up by 1 each time.
  EXPECT_EQ(Gained(), (Gain{1 + 2, 2, 2, 2, 0, 0, 0, {}}));
}

TEST_F(EnemyKillReportTest, EachKindPaysItsReward) {
  MakeRun();
  auto* tutorial = GameObject::Create("Tutorial")->AddComponent<TutorialUIManager>();
  auto normal = [](int points = 1, int a = 1) { return Gain{points, a, 1, 1, 0, 0, 0, {}}; };
  const Gain elite{10, 1, 1, 1, 1, 0, 0, {}};
  // The elite bonus buttons of the run display, by number.
  for (int i = 0; i < 7; ++i) {
    GameObject* button = GameObject::Create("EliteButton" + std::to_string(i));
    button->SetActive(false);
    display->EliteButtonBonus.push_back(button);
  }
  const struct {
    Kind kind;
    Gain reward;
    int button = -1;  // the elite button shown
  } cases[] = {
      {Kind::Normal, normal()},
      {Kind::EliteBomb, elite, 4},
      {Kind::EliteShield, elite, 0},
      {Kind::EliteChain, elite, 1},
      {Kind::EliteDamage, elite, 2},
      {Kind::EliteDrone, elite, 3},
      {Kind::EliteDrone_Add, normal()},
      {Kind::EliteHeal, elite, 5},
      {Kind::EliteSpecial, elite, 6},
      {Kind::EliteDPSMetter, normal()},
      {Kind::EnemyTuto, {3, 7, 1, 1, 0, 0, 0, {"CreateTrigger(Tuto04_Pattern,4)", "CreateTrigger(Tuto04_Pattern_Text,6)"}}},
      {Kind::EnemyTutoPattern, {3, 8, 1, 1, 0, 0, 0, {}}},
      {Kind::EnemyTutoElite,
       {15, 30, 1, 1, 1, 0, 0,
        {"CreateTrigger(Tuto07_Elite_Bonus,2)", "CreateTrigger(Tuto04_Pattern,2)", "CreateTrigger(Tuto08_GG,20)"}},
       4},
      {Kind::Radioactive, {0, 0, 1, 1, 0, 0, 0, {}}},
      {Kind::Marked, {1, 1, 1, 1, 0, 1, 0, {}}},
      {Kind::Turret, {1, 1, 1, 1, 0, 0, 1, {}}},
      {static_cast<Kind>(16), normal()},
  };
  for (const auto& c : cases) {
    // A button shown by the previous kind could stay on and fail the next case.
    for (const Ref<GameObject>& button : display->EliteButtonBonus) button->SetActive(false);
    Enemy_Stat* enemy = MakeKind(c.kind);
    enemy->TakeDamage(100, Vector3(), false, 0);
    // Each case starts from a closed combo, so the scores are the plain rewards. EliteDrone_Add
    // and EliteDPSMetter pay as a normal kill and leave the elite counter alone; Radioactive
    // raises combo and kills but pays nothing.
    EXPECT_EQ(Gained(), c.reward) << "kind " << static_cast<int>(c.kind);
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(display->EliteButtonBonus[i]->activeSelf(), i == c.button) << "kind " << static_cast<int>(c.kind) << " button " << i;
  }
  // The one tutorial pattern kill counted down the tutorial's kill count.
  EXPECT_EQ(tutorial->patternQuantity, 4);
}

TEST_F(EnemyKillReportTest, ARammedHealerCountsAsAnEliteButPaysNothingAndAPennilessEnemyStillScores) {
  MakeRun();
  // All four chest slots share one object, so a drop shows up under the same name whichever slot
  // is drawn.
  level->chestCGO = level->chestRGO = level->chestEGO = level->chestLGO = Templates::CreateEmpty("Chest");
  Enemy_Stat* healer = MakeKind(Kind::EliteHeal);
  // Turning the drop off removes score, currency and chest, while the combo, kill and elite
  // counters still rise.
  healer->EliteHealShouldDrop(false);
  healer->TakeDamage(100, Vector3(), false, 0);
  EXPECT_EQ(Gained(), (Gain{0, 0, 1, 1, 1, 0, 0, {}}));
  EXPECT_EQ(Effects("Chest"), 0);

  Enemy_Stat* penniless = MakeKind(Kind::Normal, 0);
  penniless->TakeDamage(100, Vector3(), false, 0);
  EXPECT_EQ(Gained(), (Gain{1, 0, 1, 1, 0, 0, 0, {}}));
}

TEST_F(EnemyKillReportTest, AKillIsReportedOnceWhoeverReportsItAgain) {
  MakeRun();
  Enemy_Stat* enemy = MakeKind(Kind::Normal);
  enemy->LinkWithPlasma(true);
  enemy->TakeIndirectDamage(100, Vector3());  // the linked share kills it
  enemy->OnDestruction();                     // the share of a second hit, a gravity crush
  enemy->TakeIndirectDamage(100, Vector3());
  enemy->TakeDamage(100, Vector3(), false, 0);
  // Four calls reach the enemy, but the first already killed it and the other three add nothing.
  EXPECT_EQ(Gained().kills, 1);
  EXPECT_EQ(Gained().combo, 1);

  Enemy_Stat* parked = MakeKind(Kind::Normal);
  parked->shipParent->SetActive(false);
  parked->OnDestruction();  // no longer in play: nothing to report
  EXPECT_EQ(Gained().kills, 0);
  EXPECT_FALSE(parked->isExploding);
}

TEST_F(EnemyKillReportTest, LinkedDamageSkipsShieldedUnlinkedAndDeadEnemies) {
  MakeRun();
  Enemy_Stat* loose = MakeKind(Kind::Normal);
  loose->lifePoints = 50;
  loose->TakeIndirectDamage(10, Vector3());
  EXPECT_FLOAT_EQ(loose->lifePoints, 50);
  loose->LinkWithPlasma(true);
  loose->TakeIndirectDamage(10, Vector3());
  EXPECT_FLOAT_EQ(loose->lifePoints, 40);  // no multiplier
  Enemy_Stat* shielded = MakeKind(Kind::EliteShield);
  // Has to follow MakeKind, which resets the count to 0 to make the enemy killable.
  shielded->elite5IsKillable = 2;
  shielded->LinkWithPlasma(true);
  shielded->lifePoints = 50;
  shielded->TakeIndirectDamage(10, Vector3());
  EXPECT_FLOAT_EQ(shielded->lifePoints, 50);
}

TEST_F(EnemyKillReportTest, TheChestRollIsCertainWhenForcedAndOneInTwentyOtherwise) {
  MakeRun();
  level->chestCGO = level->chestRGO = level->chestEGO = level->chestLGO = Templates::CreateEmpty("Chest");
  Enemy_Stat* enemy = MakeKind(Kind::Normal);
  enemy->RandomDrop(1);
  EXPECT_EQ(Effects("Chest"), 1);
  // A fixed seed makes the rolls repeatable. At 1 in 20, 2000 rolls give about 100 chests with a
  // standard deviation near 10, so the 60 to 140 band is wide enough for normal scatter; the added
  // 1 is the forced chest from above.
  Random::Seed(5);
  for (int i = 0; i < 2000; ++i) enemy->RandomDrop(0);
  EXPECT_GT(Effects("Chest"), 1 + 60);
  EXPECT_LT(Effects("Chest"), 1 + 140);
}

TEST(EnemyChestDrop, AChestStaysWithinTheBandAcrossTheTrack) {
  const struct {
    float y, placed;
  } cases[] = {{5, 3.3f}, {-4, -3.3f}, {3.3f, 3.3f}, {1.5f, 1.5f}, {0, 0}};
  for (const auto& c : cases) {
    // y is limited to the range -3.3 to 3.3: 5 becomes 3.3, -4 becomes -3.3 and 1.5 passes
    // through. x is kept and z is flattened from 2 to 0.
    const Vector3 at = Enemy_Stat::ChestDropPosition(Vector3(7, c.y, 2));
    EXPECT_FLOAT_EQ(at.x, 7);
    EXPECT_FLOAT_EQ(at.y, c.placed) << c.y;
    EXPECT_FLOAT_EQ(at.z, 0);
  }
}

TEST_F(EnemyKillReportTest, TheDeathExplosionTakesTheChainTheCriticalOrTheKindsEffect) {
  MakeRun();
  run->eliteChainBurstObject = Templates::CreateEmpty("ChainBurst");
  run->critBurstObject = Templates::CreateEmpty("CritBurst");
  talents->enumChainRunning = true;
  talents->criticalRate = 100;
  // The chain burst wins even with the critical rate at 100; turning the chain off then lets the
  // critical burst through, and a rate of -1 leaves the effect of the enemy's kind.
  MakeKind(Kind::Normal)->TakeDamage(100, Vector3(), false, 0);
  EXPECT_EQ(Effects("ChainBurst"), 1);
  EXPECT_EQ(Effects("CritBurst"), 0);

  talents->enumChainRunning = false;
  MakeKind(Kind::Normal)->TakeDamage(100, Vector3(), false, 0);
  EXPECT_EQ(Effects("CritBurst"), 1);

  talents->criticalRate = -1;
  MakeKind(Kind::Normal)->TakeDamage(100, Vector3(), false, 0);
  MakeKind(Kind::Marked)->TakeDamage(100, Vector3(), false, 0);
  // Still 1 after four kills, so the two that burst did not show the effect of their kind as well.
  // The Marked enemy uses the elite effect.
  EXPECT_EQ(Effects("EnemyBoom"), 1);
  EXPECT_EQ(Effects("EliteBoom"), 1);
}

TEST_F(EnemyKillReportTest, AHubDeathPaysTheIdlePoolMarksTheEnemyAndNeverBursts) {
  MakeHub();
  IdleGameManager::instance->currentAwaiting = 7;
  const int currencyBefore = SavableManager::CurrencyA();
  talents->enumChainRunning = true;  // no run controller: neither burst
  talents->criticalRate = 100;
  Enemy_Stat* enemy = MakeKind(Kind::Normal);
  enemy->TakeDamage(100, Vector3(), false, 0);
  EXPECT_TRUE(enemy->isExploding);
  // The tally exists here too, yet its kill counters stay at 0, as do score and combo.
  EXPECT_EQ(Gained(), (Gain{0, 0, 0, 0, 0, 0, 0, {}}));
  // The kill paid the hub's idle pool into currency A.
  EXPECT_EQ(SavableManager::CurrencyA(), currencyBefore + 7);
  EXPECT_EQ(IdleGameManager::instance->currentAwaiting, 0);
  EXPECT_EQ(Effects("EnemyBoom"), 1);
  EXPECT_FLOAT_EQ(enemy->shipParent->transform().position().x, -50);  // parked out of the hub's view
}

TEST_F(EnemyKillReportTest, AWallTurretLeavesAfterItsEighthLoop) {
  MakeRun();
  Enemy_Stat* turret = MakeKind(Kind::Turret);
  for (int i = 0; i < 7; ++i) turret->LoopCountTurret();
  EXPECT_TRUE(turret->shipParent->activeSelf());
  turret->LoopCountTurret();
  EXPECT_FALSE(turret->shipParent->activeSelf());
  EXPECT_EQ(Gained().turrets, 0);  // it left, it was not killed
}

// --- the enemy's weapon ---------------------------------------------------------------------

// A weapon that writes down its launches; one that leaves when its shot ends returns itself
// to the pool at once.
class TestWeapon : public OtherShip_Weapon_Global {
  GAME_COMPONENT(TestWeapon)
public:
  // Static because a pooled copy is a different component from the one a test holds; all of them
  // write to this list.
  static inline std::vector<Ref<GameObject>> launchedFrom;
  bool leavesAfterShot = false;
  void Launch(Ship_Behaviour*, Ship_Behaviour*, Transform*) override {
    launchedFrom.push_back(gameObject());
    if (leavesAfterShot) StorageManager::NewDestroy(gameObject(), 0);
  }
  // Tells the enemy which way to fire: a pooled copy per shot when true, the weapon object in
  // place when false.
  bool ReturnsToPoolAfterShot() const override { return leavesAfterShot; }
};

class EnemyWeaponTest : public EnemyKillReportTest {
protected:
  // The static list outlives the test and would carry its shots and object references into the
  // next one.
  void TearDown() override {
    TestWeapon::launchedFrom.clear();
    EnemyKillReportTest::TearDown();
  }
  Enemy_Stat* ArmedEnemy(bool leavesAfterShot) {
    Enemy_Stat* enemy = MakeKind(Kind::Normal);
    GameObject* weaponObject = GameObject::Create("EnemyLaser");
    weaponObject->AddComponent<TestWeapon>()->leavesAfterShot = leavesAfterShot;
    if (leavesAfterShot)
      weaponObject->SetActive(false);  // an inactive template
    else
      weaponObject->SetParent(enemy->gameObject());
    enemy->aux_Objects = {weaponObject};
    enemy->timerMainAction = 0.5f;
    // Called once the weapon is in aux_Objects and the timer is set, so hasWeaponGlobal can be
    // true by the time the main action starts.
    enemy->InitEnemyStat(100, 10, 1);
    return enemy;
  }
};

TEST_F(EnemyWeaponTest, AWeaponThatLeavesAfterItsShotFiresAPooledCopyEveryTime) {
  MakeRun();
  Enemy_Stat* enemy = ArmedEnemy(true);
  ASSERT_TRUE(enemy->hasWeaponGlobal);
  enemy->ActivateMainAction(1);
  StepSeconds(1.1f);
  ASSERT_EQ(TestWeapon::launchedFrom.size(), 3u);  // at 0, 0.5 and 1 s
  for (const Ref<GameObject>& shot : TestWeapon::launchedFrom) {
    ASSERT_TRUE(shot);
    EXPECT_NE(shot.get(), enemy->aux_Objects[0].get());
    EXPECT_FALSE(shot->IsChildOf(enemy->gameObject()));
  }
  EXPECT_FALSE(enemy->aux_Objects[0]->activeSelf());  // the template is never fired itself
}

TEST_F(EnemyWeaponTest, AParticleBatteryFiresInPlace) {
  MakeRun();
  Enemy_Stat* enemy = ArmedEnemy(false);
  enemy->ActivateMainAction(1);
  StepSeconds(0.6f);
  // At 0 and 0.5 s, both from the child object itself, with no copy made.
  ASSERT_EQ(TestWeapon::launchedFrom.size(), 2u);
  EXPECT_EQ(TestWeapon::launchedFrom[0].get(), enemy->aux_Objects[0].get());
  EXPECT_EQ(TestWeapon::launchedFrom[1].get(), enemy->aux_Objects[0].get());
}

TEST_F(EnemyWeaponTest, AQuickToggleOfTheMainActionNeverRunsTwoLoops) {
  MakeRun();
  Enemy_Stat* enemy = ArmedEnemy(false);
  enemy->ActivateMainAction(1);  // a shot at once
  enemy->ActivateMainAction(0);
  enemy->ActivateMainAction(1);  // the loop starts over: a shot at once
  StepSeconds(0.55f);            // one more, from the one loop left
  // Two immediate shots plus one at 0.5 s. A first loop left running would fire again at 0.5 s and
  // make it 4.
  EXPECT_EQ(TestWeapon::launchedFrom.size(), 3u);
  enemy->ActivateMainAction(0);
  StepSeconds(1);
  EXPECT_EQ(TestWeapon::launchedFrom.size(), 3u);
}

}  // namespace
