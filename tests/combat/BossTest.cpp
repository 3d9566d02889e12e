// The part-driven boss: its parts' damage and life, the loss per destroyed part, the kill
// bookkeeping, the drones dealt over the parts, the escape and the final beam.
#include <gtest/gtest.h>

#include "platform/render/SpriteRenderer.h"

#include "combat/BossRunCalls.h"

#include "combat/BossPart_Stat.h"
#include "combat/Boss_Stat_Reworked.h"
#include "combat/CorveitShield_OtherWeapon.h"
#include "combat/Drone_Stat.h"
#include "combat/GameLayers.h"
#include "combat/OtherShip_Weapon_Global.h"
#include "content/LevelEnemyContent.h"
#include "platform/Quaternion.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CircleCollider2D.h"
#include "run/ActionTracker.h"
#include "ShipTestFixture.h"

namespace {

class BossTest : public ShipTest {
protected:
  // A boss of `actions.size()` parts on its carrier, `toKill` of which kill it.
  Boss_Stat_Reworked* MakeBoss(float life, const std::vector<std::string>& actions, int toKill) {
    GameObject* carrier = GameObject::Create("BossCarrier");
    GameObject* body = GameObject::Create("Boss", carrier);
    boss = body->AddComponent<Boss_Stat_Reworked>();
    boss->maxLifePoints = boss->lifePoints = life;
    boss->numberOfPartsToDestroyBoss = toKill;
    boss->shipParent = carrier;
    for (size_t i = 0; i < actions.size(); ++i) {
      GameObject* o = GameObject::Create("Part" + std::to_string(i), body);
      auto* p = o->AddComponent<BossPart_Stat>();
      p->actionType = actions[i];
      p->timerMainAction = 100;
      boss->bossParts.push_back(p);
    }
    Step();
    return boss;
  }
  BossPart_Stat* Part(size_t i) { return boss->bossParts[i].get(); }
  void Kill(size_t i) { Part(i)->TakeDamage(1e9f, Vector3(), false, 0); }
  void MakeTally() { GameObject::Create("ActionTracker")->AddComponent<ActionTracker>(); }

  Boss_Stat_Reworked* boss = nullptr;
};

TEST_F(BossTest, PartBaseDamageByActionAndPartCount) {
  struct Case {
    const char* action;
    int parts;
    int damage;
  } cases[] = {{"RocketLaunch", 4, 20}, {"LaserShoot", 4, 20}, {"LaserShoot", 3, 26}, {"BeamShoot", 4, 50},
               {"BeamShoot", 1, 50},    {"MineLand", 4, 100},  {"RayShoot", 4, 40},   {"RayShoot", 3, 53},
               {"FinalBeam", 4, 0},     {"Unknown", 4, 0},     {"", 2, 0},
               // an empty part list counts as one part
               {"RayShoot", 0, 160}};
  for (const Case& c : cases)
    EXPECT_EQ(BossPart_Stat::BaseDamage(c.action, c.parts), c.damage) << c.action << " of " << c.parts;
  // A part takes it from the boss on its parent when it is created.
  MakeBoss(1000, {"LaserShoot", "RayShoot", "BeamShoot", "FinalBeam"}, 2);
  EXPECT_EQ(Part(1)->bossParent.get(), boss);
  EXPECT_EQ(Part(1)->InitDamageOnAwake(), 40);
}

TEST_F(BossTest, PartsShareTheLifeAndTakeDamageOnlyWhileActive) {
  MakeBoss(40000, {"LaserShoot", "RayShoot", "BeamShoot", "FinalBeam"}, 2);
  Part(0)->TakeDamage(500, Vector3(), false, 0);  // before InitParts: ignored
  EXPECT_FLOAT_EQ(Part(0)->lifePoints, 0);
  boss->InitParts();
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(Part(i)->maxLifePoints, 10000);
    EXPECT_TRUE(Part(i)->activated);
  }
  EXPECT_EQ(boss->bossPartFinalBeam.get(), Part(3));
  EXPECT_TRUE(log.Contains("BossPart L.110 : 10000"));
  // A drone hit is capped at 0.5 % of the part's life; a turret hit is not.
  Part(0)->TakeDamage(100, Vector3(), false, 10);
  EXPECT_FLOAT_EQ(Part(0)->lifePoints, 10000 - 50);
  const float before = Part(1)->lifePoints;
  Part(1)->TakeDamage(100, Vector3(), false, 0);
  EXPECT_FLOAT_EQ(before - Part(1)->lifePoints, Part(1)->totalDamageCalculation);
  EXPECT_GT(Part(1)->totalDamageCalculation, 50);
  // Stopped by the boss's animation: damage is ignored again.
  boss->DisableBossPartsEnAnim();
  const float stopped = Part(0)->lifePoints;
  Part(0)->TakeDamage(1e9f, Vector3(), false, 0);
  EXPECT_FLOAT_EQ(Part(0)->lifePoints, stopped);
  EXPECT_FALSE(Part(0)->partIsAlreadyDead);
}

TEST_F(BossTest, TheSecondOfFourPartsKillsAndTheOthersExplodeOnceWithAGlobeEach) {
  MakeTally();
  MakeBoss(8000, {"LaserShoot", "RayShoot", "BeamShoot", "FinalBeam"}, 2);
  boss->InitParts();
  Kill(0);
  EXPECT_FLOAT_EQ(boss->lifePoints, 4000);
  EXPECT_FALSE(boss->bossDestroyed);
  EXPECT_FALSE(Part(0)->gameObject()->activeSelf());
  Kill(0);  // a second destruction of the same part is ignored
  EXPECT_FLOAT_EQ(boss->lifePoints, 4000);
  Kill(2);
  EXPECT_TRUE(boss->bossDestroyed);
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(Part(i)->partIsAlreadyDead);
  EXPECT_EQ(BossRunCalls::CountSkipped("SpawnHeart(1,"), 4);
  EXPECT_EQ(ActionTracker::instance->killedBoss, 1);
  EXPECT_TRUE(ActionTracker::instance->shouldLaunchCheck);
  EXPECT_EQ(ActionTracker::instance->killedMarkedTotal, 1);
  EXPECT_EQ(BossRunCalls::CountSkipped("bossKilled=true"), 1);
  // A second death is ignored.
  boss->TakeDamage(1e9f, Vector3(), false, 0);
  EXPECT_EQ(ActionTracker::instance->killedBoss, 1);
  EXPECT_TRUE(log.Contains(Boss_Stat_Reworked::kNoFlameMessage));
}

TEST_F(BossTest, TheLastPartAlwaysKillsWhateverTheLifeInSinglePrecision) {
  // Taking max / n off n times in floats often leaves a crumb of life: find such lives.
  std::vector<float> crumbs;
  for (float life = 1000.5f; crumbs.size() < 5 && life < 100000; life += 7.37f) {
    float left = life;
    for (int i = 0; i < 3; ++i) left -= life / 3;
    if (left > 0) crumbs.push_back(life);
  }
  ASSERT_FALSE(crumbs.empty());
  for (float life : crumbs) {
    Engine::Reset();
    MakeBoss(life, {"LaserShoot", "RayShoot", "FinalBeam"}, 3);
    boss->InitParts();
    Kill(0);
    EXPECT_FLOAT_EQ(boss->lifePoints, life * (1 - 1.0f / 3));
    Kill(1);
    Kill(2);
    EXPECT_TRUE(boss->bossDestroyed) << life;
  }
}

TEST_F(BossTest, DirectHitsAndPartLossesAddUp) {
  MakeBoss(9000, {"LaserShoot", "RayShoot", "FinalBeam"}, 3);
  boss->InitParts();
  boss->TakeDamage(1000, Vector3(), false, 0);
  const float direct = 9000 - boss->lifePoints;
  Kill(0);
  EXPECT_FLOAT_EQ(boss->lifePoints, 6000 - direct);
  // A drone hit on the body is capped at 0.5 % of the boss's life.
  const float before = boss->lifePoints;
  boss->TakeDamage(1000, Vector3(), false, 5);
  EXPECT_FLOAT_EQ(before - boss->lifePoints, 45);
}

TEST_F(BossTest, PartWithoutBossAndKillsWithoutTally) {
  // No boss on its parent: it keeps its own life, explodes and drops its globe.
  GameObject* lone = GameObject::Create("LonePart");
  auto* part = lone->AddComponent<BossPart_Stat>();
  part->actionType = "LaserShoot";
  part->maxLifePoints = 300;
  Step();
  EXPECT_EQ(part->InitDamageOnAwake(), 80);
  part->InitBossPart(nullptr);
  EXPECT_FLOAT_EQ(part->lifePoints, 300);
  part->TakeDamage(1e9f, Vector3(), false, 0);
  EXPECT_TRUE(part->partIsAlreadyDead);
  EXPECT_EQ(BossRunCalls::CountSkipped("SpawnHeart(1,LonePart)"), 1);
  // A boss dying without the run's tally still dies.
  MakeBoss(1000, {"FinalBeam"}, 1);
  boss->InitParts();
  Kill(0);
  EXPECT_TRUE(boss->bossDestroyed);
  EXPECT_EQ(BossRunCalls::CountSkipped("bossKilled=true"), 1);
}

TEST_F(BossTest, ThreeDronesOverTwoLivingParts) {
  auto* ships = GameObject::Create("SpaceShipManager")->AddComponent<SpaceShipManager>();
  std::vector<Drone_Stat*> drones;
  for (int i = 0; i < 3; ++i) {
    GameObject* d = GameObject::Create("Drone" + std::to_string(i));
    drones.push_back(d->AddComponent<Drone_Stat>());
    ships->droneAttackList.push_back(d);
  }
  MakeBoss(3000, {"LaserShoot", "RayShoot", "FinalBeam"}, 3);
  boss->InitParts();
  Kill(0);  // parts 1 and 2 remain
  EXPECT_EQ(drones[0]->currentTarget.get(), Part(1));
  EXPECT_EQ(drones[1]->currentTarget.get(), Part(2));
  EXPECT_EQ(drones[2]->currentTarget.get(), Part(1));
  // A stopped part with life keeps receiving drones; with no part alive nothing changes.
  boss->DisableBossPartsEnAnim();
  Part(1)->lifePoints = Part(2)->lifePoints = 0;
  boss->ReattribuateDroneTarget();
  EXPECT_EQ(drones[1]->currentTarget.get(), Part(2));
}

TEST_F(BossTest, EscapeOnTheThirdLoopUnlessDestroyed) {
  MakeBoss(1000, {"FinalBeam"}, 1);
  auto* animator = boss->gameObject()->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController("Boss");
  Step();
  boss->LoopCount();
  boss->LoopCount();
  EXPECT_EQ(animator->GetCurrentStateName(), "Arrive");
  boss->LoopCount();
  Step();
  EXPECT_EQ(animator->GetCurrentStateName(), "Escape");

  // A destroyed boss plays its destruction: neither its loops nor "LeaveBoss" start the escape.
  MakeBoss(1000, {"FinalBeam"}, 1);
  animator = boss->gameObject()->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController("Boss");
  boss->InitParts();
  Kill(0);
  for (int i = 0; i < 3; ++i) boss->LoopCount();
  boss->CallBossEscape();
  EXPECT_EQ(boss->LoopTimes, 3);
  EXPECT_FALSE(animator->IsTriggerSet("EscapeBoss"));
}

TEST_F(BossTest, FinalBeamEndsTheRunAfterItsDelayUnlessTheBossDied) {
  MakeBoss(1000, {"LaserShoot", "FinalBeam"}, 2);
  boss->InitParts();
  boss->CallFinalBeam();
  StepSeconds(0.6f);
  EXPECT_EQ(BossRunCalls::CountSkipped("EndGame("), 0);
  StepSeconds(0.15f);
  EXPECT_EQ(BossRunCalls::CountSkipped("EndGame(true,false,false)"), 1);

  // The boss dies while the beam charges: the fight stays won.
  BossRunCalls::ClearSkipped();
  MakeBoss(1000, {"LaserShoot", "FinalBeam"}, 2);
  boss->InitParts();
  boss->CallFinalBeam();
  StepSeconds(0.3f);
  boss->TakeDamage(1e9f, Vector3(), false, 0);
  StepSeconds(1);
  EXPECT_EQ(BossRunCalls::CountSkipped("EndGame(true"), 0);
  // Once destroyed, the beam is not fired at all.
  boss->CallFinalBeam();
  StepSeconds(1);
  EXPECT_EQ(BossRunCalls::CountSkipped("EndGame(true"), 0);
}

TEST_F(BossTest, FinalBeamWithoutItsPartOrWithItDestroyed) {
  MakeBoss(1000, {"LaserShoot"}, 1);
  boss->InitParts();
  boss->CallFinalBeam();
  StepSeconds(1);
  EXPECT_TRUE(log.Contains("has no FinalBeam part; the final beam is skipped"));
  EXPECT_EQ(BossRunCalls::CountSkipped("EndGame("), 0);

  // Its beam part destroyed, the boss cannot fire and escapes instead.
  MakeBoss(3000, {"LaserShoot", "FinalBeam", "RayShoot"}, 3);
  auto* animator = boss->gameObject()->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController("Boss");
  boss->InitParts();
  Kill(1);
  EXPECT_FALSE(boss->bossDestroyed);
  boss->CallFinalBeam();
  Step();
  EXPECT_EQ(animator->GetCurrentStateName(), "Escape");
  StepSeconds(1);
  EXPECT_EQ(BossRunCalls::CountSkipped("EndGame(true"), 0);

  // Shot down while its beam charges: no beam ends the run, the boss escapes instead.
  MakeBoss(3000, {"LaserShoot", "FinalBeam", "RayShoot"}, 3);
  animator = boss->gameObject()->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController("Boss");
  boss->InitParts();
  Step();
  const int endsBefore = BossRunCalls::CountSkipped("EndGame(true");
  boss->CallFinalBeam();
  StepSeconds(0.3f);
  Kill(1);
  Step();
  EXPECT_EQ(animator->GetCurrentStateName(), "Escape");
  StepSeconds(1);
  EXPECT_EQ(BossRunCalls::CountSkipped("EndGame(true"), endsBefore);
}

// A pooled weapon that remembers who fired it.
class PooledTestWeapon : public OtherShip_Weapon_Global {
  GAME_COMPONENT(PooledTestWeapon)
public:
  void Launch(Ship_Behaviour* launcher, Ship_Behaviour*, Transform*) override { firedBy = launcher; }
  bool ReturnsToPoolAfterShot() const override { return true; }
  Ref<Ship_Behaviour> firedBy;
};

TEST_F(BossTest, LaserBeamAndRayFireAPooledCopyRidingOnThePart) {
  GameObject* weapon = GameObject::Create("TestBeamWeapon");
  weapon->AddComponent<PooledTestWeapon>();
  GameObject::Create("Loading", weapon);
  GameObject::Create("Beam", weapon)->AddComponent<Animator>()->SetRuntimeAnimatorController("Boss");
  weapon->SetActive(false);  // a template
  MakeBoss(1000, {"BeamShoot", "LaserShoot", "RayShoot", "FinalBeam"}, 2);
  for (size_t i = 0; i < 3; ++i) Part(i)->aux_Objects = {weapon};
  Part(0)->triggerString = Animator::StringToHash("EscapeBoss");
  for (size_t i = 0; i < 3; ++i) {
    Part(i)->actionType == "BeamShoot" ? Part(i)->BeamShoot()
    : Part(i)->actionType == "LaserShoot" ? Part(i)->LaserShoot()
                                           : Part(i)->RayShoot();
    GameObject* part = Part(i)->gameObject();
    ASSERT_EQ(part->childCount(), 1u) << Part(i)->actionType;
    GameObject* copy = part->GetChild(0);
    EXPECT_NE(copy, weapon);
    EXPECT_EQ(copy->GetComponent<PooledTestWeapon>()->firedBy.get(), Part(i));
  }
  EXPECT_FALSE(weapon->activeSelf());
  // The beam's trigger is set on its copy's second child, never on the template.
  Animator* copyBeam = Part(0)->gameObject()->GetChild(0)->GetChild(1)->GetComponent<Animator>();
  EXPECT_TRUE(copyBeam->IsTriggerSet("EscapeBoss"));
  EXPECT_FALSE(weapon->GetChild(1)->GetComponent<Animator>()->IsTriggerSet("EscapeBoss"));
  // The charge sound repeats until the animation stops it.
  const std::string charge = "the sound 'BossLoadBeam'";
  StepSeconds(1);
  EXPECT_GE(log.Count(charge), 5u);
  Part(0)->CallStopBeamAudio();
  const size_t played = log.Count(charge);
  StepSeconds(1);
  EXPECT_EQ(log.Count(charge), played);
}

TEST_F(BossTest, TheRayHitsTheTwentyNearestInOrderAndThePlayerTakesTheDamage) {
  MakeRun();
  Player_Stat* ship = MakeShip();
  const Vector3 at = ship->transform().position();
  MakeBoss(1000, {"RayShoot", "FinalBeam"}, 2);
  BossPart_Stat* ray = Part(0);
  ray->transform().SetPosition(at + Vector3(3, 0, 0));
  ray->transform().SetRotation(Quaternion::Euler(0, 0, 90));  // up: toward the ship
  // The ray's filter as the boss templates have it.
  GameObject* warden = Instantiate(LevelEnemyContent::Get("Boss_Warden"));
  for (const Ref<BossPart_Stat>& p : warden->GetChild(0)->GetComponent<Boss_Stat_Reworked>()->bossParts)
    if (p->actionType == "RayShoot") ray->raycastContact = p->raycastContact;
  warden->SetActive(false);
  ray->damage = 40;
  // Repair shields behind the ship, farthest first so that creation order is not hit order,
  // on the layer the drones' shields have in the game.
  std::vector<CorveitShield_OtherWeapon*> shields;
  for (int i = 24; i >= 0; --i) {
    GameObject* o = GameObject::Create("Shield" + std::to_string(i));
    o->SetLayer(GameLayers::kDrone);
    o->transform().SetPosition(at - Vector3(1.0f + 0.5f * static_cast<float>(i), 0, 0));
    o->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
    auto* shield = o->AddComponent<CorveitShield_OtherWeapon>();
    shield->shieldLifePoint = 5;
    shield->ActivateShieldComp();
    shields.insert(shields.begin(), shield);
  }
  Step();
  const float life = ship->lifePoints;
  ray->RayShoot();
  EXPECT_LT(ship->lifePoints, life);
  EXPECT_TRUE(log.Contains("DAMAGE :40"));
  // The ship is the first of twenty hits: the 19 nearest shields count one each.
  for (int i = 0; i < 25; ++i) EXPECT_FLOAT_EQ(shields[i]->currentLifePoint, i < 19 ? 4 : 5) << i;
}

TEST_F(BossTest, EveryZoneHasABossWithAFinalBeamPart) {
  for (const char* name : {"Boss_Warden", "Boss_Colossus", "Boss_Leviathan"}) {
    GameObject* model = LevelEnemyContent::Get(name);
    ASSERT_NE(model, nullptr) << name;
    GameObject* made = Instantiate(model);
    auto* b = made->GetChild(0)->GetComponent<Boss_Stat_Reworked>();
    ASSERT_NE(b, nullptr) << name;
    EXPECT_GE(b->bossParts.size(), 3u);
    bool beam = false;
    for (const Ref<BossPart_Stat>& p : b->bossParts) {
      EXPECT_EQ(p->bossParent.get(), b);
      EXPECT_FALSE(p->shipParent) << "a part moves with its boss, never on a carrier of its own";
      beam = beam || p->actionType == "FinalBeam";
    }
    EXPECT_TRUE(beam) << name;
  }
}

// Each part of each boss is drawn by a model of its own, upright on the part (which points at
// the player): "BossPart_Warden_0" is the Warden's first.
TEST_F(BossTest, EveryBossPartHasItsOwnModel) {
  for (const char* name : {"Boss_Warden", "Boss_Colossus", "Boss_Leviathan"}) {
    GameObject* made = Instantiate(LevelEnemyContent::Get(name));
    auto* b = made->GetChild(0)->GetComponent<Boss_Stat_Reworked>();
    ASSERT_NE(b, nullptr) << name;
    for (size_t i = 0; i < b->bossParts.size(); ++i) {
      GameObject* part = b->bossParts[i]->gameObject();
      GameObject* model = part->GetChild(part->childCount() - 1);
      ASSERT_NE(model->GetComponent<SpriteRenderer>(), nullptr) << name << " part " << i;
      EXPECT_EQ(model->GetComponent<SpriteRenderer>()->sprite(),
                "BossPart_" + std::string(name + 5) + "_" + std::to_string(i));
      EXPECT_NEAR(model->transform().rotation().eulerAngles().z, 0, 0.01f) << name << " part " << i;
    }
  }
}

}  // namespace
