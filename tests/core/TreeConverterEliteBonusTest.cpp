/*
 * Grants elite bonuses by name and checks what each one switches on, for how long, and how it
 * ends. EliteBonus starts a timed task for Damage, Chain, Drone or Shield that lasts for
 * eliteTimerBonus in game time, or half of that for the shield, while Bomb and Heal begin to act
 * during the call. The shield and the bomb come from templates held by the run controller, and the
 * shield goes back to the pool when its time is up. The tests step the engine to just before and
 * just after an expected end and read the flags of the tree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/CameraScript.h"
#include "core/StorageManager.h"
#include "core/TreeConverter.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/particles/ParticleSystem.h"
#include "run/ArcadeGameManager.h"
#include "support/HeadlessFixture.h"

namespace {

// Counts how often a spawned effect was switched on and off.
class Switches : public Component {
  GAME_COMPONENT(Switches)
public:
  int enables = 0;
  int disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

// A run scene reduced to what the elite bonuses touch: the pool, the run controller with
// its shield and bomb templates, the ship with its hull object, and the statistics.
class EliteBonusTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The shield is spawned from this pool and parked in it, and its second grant depends on
    // getting the parked copy back.
    GameObject::Create("Pool")->AddComponent<StorageManager>();

    run = GameObject::Create("Run")->AddComponent<ArcadeGameManager>();
    shieldTemplate = Templates::CreateEmpty("EliteShield");
    shieldTemplate->AddComponent<Switches>();
    bombTemplate = Templates::CreateEmpty("EliteBomb");
    run->eliteShieldObject = shieldTemplate;
    run->eliteBombObject = bombTemplate;

    GameObject* ship = GameObject::Create("Ship");
    ship->transform().SetPosition({-4, 1, 0});
    mesh = GameObject::Create("Mesh", ship);
    // The hull stands half a unit beside the ship, at (-3.5, 1, 0) against (-4, 1, 0), so a
    // position shows which of the two an effect was placed on.
    mesh->transform().SetLocalPosition({0.5f, 0, 0});
    ships = GameObject::Create("ShipManager")->AddComponent<SpaceShipManager>();
    ships->spaceShipInstance = ship->AddComponent<Player_Stat>();
    ships->spaceShipMeshGO = mesh;
    // Bonuses that concern the ship find it through this static, so it has to point at the manager
    // filled in above.
    SpaceShipManager::instance = ships;

    tree = GameObject::Create("TreeConverter")->AddComponent<TreeConverter>();
    // The times in the tests follow from this value: 4 s for damage, chain and drone, and 2 s for
    // the shield.
    tree->eliteTimerBonus = 4;
  }

  ArcadeGameManager* run = nullptr;
  SpaceShipManager* ships = nullptr;
  GameObject* shieldTemplate = nullptr;
  GameObject* bombTemplate = nullptr;
  GameObject* mesh = nullptr;
  TreeConverter* tree = nullptr;
};

TEST_F(EliteBonusTest, DamageGrantedAgainStartsOverAndTheRunsEndStopsItAtOnce) {
  tree->EliteBonus("Damage");
  EXPECT_EQ(tree->eliteDamageBonus, 2);
  EXPECT_TRUE(tree->enumDamageRunning);
  StepSeconds(3);
  tree->EliteBonus("Damage");
  // The first grant alone would have ended at 4 s. The second one, made at 3 s, moves the end to 7
  // s, and the checks at 6.9 s and 7.1 s lie on either side of it.
  StepSeconds(3.9f);
  EXPECT_EQ(tree->eliteDamageBonus, 2) << "6.9 s after the first grant";
  StepSeconds(0.2f);
  EXPECT_EQ(tree->eliteDamageBonus, 1) << "7.1 s after the first grant";
  EXPECT_FALSE(tree->enumDamageRunning);
}

TEST_F(EliteBonusTest, ResetEndsEveryRunningBonusAtOnce) {
  tree->EliteBonus("Damage");
  StepSeconds(3);
  // Granting damage a second time makes sure that the reset also stops a task that was started
  // over.
  tree->EliteBonus("Damage");
  tree->EliteBonus("Chain");
  tree->EliteBonus("Drone");
  tree->EliteBonus("Shield");
  StepSeconds(2);
  tree->ResetEliteBonusRoutines();
  // Read without a step in between, so the reset has to put the values back itself and cannot
  // leave that to the tasks.
  EXPECT_EQ(tree->eliteDamageBonus, 1);
  EXPECT_FALSE(tree->enumDamageRunning);
  EXPECT_FALSE(tree->IsChainRunning());
  EXPECT_FALSE(tree->enumDroneRunning);
  EXPECT_FALSE(tree->eliteShieldBonus);

  // No stopped task comes back to switch anything later; a new grant runs in full.
  tree->EliteBonus("Chain");
  // The stopped chain task would have ended 2 s after the reset. If it were still alive it would
  // switch off the new grant before this check at 3.9 s.
  StepSeconds(3.9f);
  EXPECT_TRUE(tree->IsChainRunning());
  StepSeconds(0.2f);
  EXPECT_FALSE(tree->IsChainRunning());
}

TEST_F(EliteBonusTest, DifferentBonusesOverlapAndEndEachOnItsOwnTime) {
  tree->EliteBonus("Damage");
  StepSeconds(1);
  tree->EliteBonus("Chain");
  StepSeconds(1);
  tree->EliteBonus("Drone");
  // The bonuses started at 0, 1 and 2 s and end at 4, 5 and 6 s. Each check falls half a second
  // after one end and before the next.
  StepSeconds(2.5f);  // 4.5 s
  EXPECT_FALSE(tree->enumDamageRunning);
  EXPECT_TRUE(tree->IsChainRunning());
  EXPECT_TRUE(tree->enumDroneRunning);
  StepSeconds(1);  // 5.5 s
  EXPECT_FALSE(tree->IsChainRunning());
  EXPECT_TRUE(tree->enumDroneRunning);
  StepSeconds(1);  // 6.5 s
  EXPECT_FALSE(tree->enumDroneRunning);
}

TEST_F(EliteBonusTest, BonusTimeIsGameTimeAndStandsStillInPause) {
  tree->eliteTimerBonus = 1;
  tree->EliteBonus("Damage");
  Time::SetTimeScaleAndStep(0, 0);
  // Three seconds of real time pass, three times the length of the bonus, but no game time.
  StepSeconds(3);
  EXPECT_EQ(tree->eliteDamageBonus, 2);
  Time::SetTimeScaleAndStep(1, 0.02f);
  // With the scale back at 1, the bonus still has its full second to run, because the pause used
  // up none of it.
  StepSeconds(1.1f);
  EXPECT_EQ(tree->eliteDamageBonus, 1);
}

TEST_F(EliteBonusTest, ShieldIsSpawnedAtTheHullForHalfTheBonusTime) {
  tree->EliteBonus("Shield");
  GameObject* shield = tree->newShield.get();
  ASSERT_NE(shield, nullptr);
  EXPECT_TRUE(tree->eliteShieldBonus);
  EXPECT_TRUE(shield->activeInHierarchy());
  // The shield stands at the scene root and is not a child of the ship.
  EXPECT_EQ(shield->parent(), nullptr);
  EXPECT_EQ(shield->transform().position(), Vector3(-3.5f, 1, 0));

  // Half of 4 s is 2 s, so the shield is checked at 1.9 s and again at 2.1 s.
  StepSeconds(1.9f);
  EXPECT_TRUE(tree->eliteShieldBonus);
  StepSeconds(0.2f);
  EXPECT_FALSE(tree->eliteShieldBonus);
  EXPECT_FALSE(shield->activeSelf()) << "parked in the pool";
  EXPECT_EQ(shield->parent()->name(), "EliteShield Storage");
}

TEST_F(EliteBonusTest, ShieldGrantedWhileRunningReplacesTheOldShield) {
  tree->EliteBonus("Shield");
  GameObject* first = tree->newShield.get();
  StepSeconds(1);
  // Moving the hull shows that the second grant reads its position afresh.
  mesh->transform().SetPosition({6, -2, 0});
  tree->EliteBonus("Shield");
  GameObject* second = tree->newShield.get();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->activeInHierarchy());
  EXPECT_EQ(second->transform().position(), Vector3(6, -2, 0));
  // The old shield went back to the pool before the new one was taken from it.
  Switches* s = first->GetComponent<Switches>();
  // One switch-off means that the old shield was parked once, which had to come before the spawn
  // for the pool to have it ready.
  EXPECT_EQ(s->disables, 1);
  EXPECT_EQ(second, first) << "the pool hands the parked shield out again";

  // The second grant came at 1 s and ends at 3 s. The checks at 2.5 s and 3.1 s show that the task
  // of the first grant, due at 2 s, no longer acts.
  StepSeconds(1.5f);  // 2.5 s: the first grant alone would have ended
  EXPECT_TRUE(tree->eliteShieldBonus);
  EXPECT_TRUE(second->activeInHierarchy());
  StepSeconds(0.6f);
  EXPECT_FALSE(tree->eliteShieldBonus);
  EXPECT_FALSE(second->activeSelf());
}

TEST_F(EliteBonusTest, BombShakesTheCameraAndDropsABombOnTheShip) {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  auto controller = std::make_shared<AnimatorController>("Camera");
  controller->AddTrigger("ElectroBomb");
  Animator* animator = camera->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(controller);
  camera->AddComponent<CameraScript>();

  tree->EliteBonus("Bomb");
  // No step runs between the grant and this check, so the animator has had no update in which to
  // use up the trigger.
  EXPECT_TRUE(animator->IsTriggerSet("ElectroBomb"));
  // Found by the plain template name, because a spawn through the pool carries no "(Clone)" mark.
  GameObject* bomb = GameObject::Find("EliteBomb");
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->parent(), nullptr);
  // The bomb takes the place of the ship itself and not that of the hull beside it.
  EXPECT_EQ(bomb->transform().position(), Vector3(-4, 1, 0));
}

TEST_F(EliteBonusTest, UnknownNamesAreRefusedWithTheirDiagnostic) {
  // Names are matched with their case, so "shield" is as unknown as an empty name.
  for (const std::string name : {"shield", "", "Speed"}) {
    tree->EliteBonus(name);
    EXPECT_TRUE(log.Contains("La string du bouton : " + name + " ne correspond a aucun bonus connu")) << name;
  }
  // 1 is the value for no damage bonus, so an unknown name has changed nothing.
  EXPECT_EQ(tree->eliteDamageBonus, 1);
  EXPECT_FALSE(tree->eliteShieldBonus);
}

TEST_F(EliteBonusTest, ShieldWithoutARunStillProtectsForItsTime) {
  // The shield template is reached through the run, so without one there is no shield object to
  // spawn. The flag and its time do not depend on that object.
  Destroy(run->gameObject());
  Step();
  tree->EliteBonus("Shield");
  EXPECT_TRUE(tree->eliteShieldBonus);
  EXPECT_FALSE(tree->newShield);
  StepSeconds(2.1f);
  EXPECT_FALSE(tree->eliteShieldBonus);
}

TEST_F(EliteBonusTest, DamageAndChainSwitchTheirAurasOnForTheirTime) {
  Player_Stat* ship = ships->spaceShipInstance.get();
  ParticleSystem* damageAura = GameObject::Create("DamageAura", ship->gameObject())->AddComponent<ParticleSystem>();
  ParticleSystem* chainAura = GameObject::Create("ChainAura", ship->gameObject())->AddComponent<ParticleSystem>();
  ship->damageAura = damageAura;
  ship->chainAura = chainAura;
  // Both auras begin stopped and without looping, so whatever is on later was switched on by a
  // grant.
  for (ParticleSystem* aura : {damageAura, chainAura}) {
    aura->Stop();
    aura->main.loop = false;
  }
  Step();
  ASSERT_FALSE(damageAura->isPlaying());

  tree->EliteBonus("Damage");
  StepSeconds(2);
  tree->EliteBonus("Chain");
  EXPECT_TRUE(damageAura->isPlaying());
  EXPECT_TRUE(damageAura->main.loop);
  EXPECT_TRUE(chainAura->isPlaying());
  EXPECT_TRUE(chainAura->main.loop);
  // Damage runs from 0 to 4 s and chain from 2 to 6 s. This check at 4.1 s finds one ended and the
  // other still running, and the last one at 6.1 s finds both ended.
  StepSeconds(2.1f);
  EXPECT_FALSE(damageAura->main.loop) << "the damage aura winds down when its bonus ends";
  EXPECT_TRUE(chainAura->main.loop);
  StepSeconds(2);
  EXPECT_FALSE(chainAura->main.loop);
}

TEST_F(EliteBonusTest, HealRefillsTheShip) {
  Player_Stat* ship = ships->spaceShipInstance.get();
  ship->SetMaxLifePoints(100);
  ship->SetLifePoints(10);
  tree->EliteBonus("Heal");
  // Part of the healing is given in the call itself and the rest follows over time, reaching the
  // maximum of 100 within 2.5 s.
  EXPECT_GT(ship->LifePoints(), 10);
  StepSeconds(2.5f);
  EXPECT_EQ(ship->LifePoints(), 100);

  // Without a manager there is no ship to heal, and the call has to log that and return.
  SpaceShipManager::instance = nullptr;
  tree->EliteBonus("Heal");
  EXPECT_TRUE(log.Contains("Heal bonus: no player ship"));
}

}  // namespace
