#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/TurretScript.h"
#include "combat/LinkerScript.h"
#include "combat/WeaponFlak.h"
#include "combat/WeaponRocket.h"
#include "core/NotBuiltYet.h"
#include "hub/IdleGameManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioBackend.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "run/ActionTracker.h"
#include "run/RunSceneFixture.h"
#include "run/ScriptedPlayer.h"

namespace {

// The scripted finger plays a run whose turrets all carry one weapon (Gravity and Flak, which
// deal no damage of their own, beside a Bolter) against a group of enemies in view.
class WeaponAutoplayTest : public RunSceneTest {
protected:
  struct Outcome {
    int kills = 0;
    bool anyHurt = false;
    bool pulled = false;  // an enemy held by a gravity well
    bool linked = false;  // a link set formed
  };

  // A run whose turrets carry `weapons`, with talents that make every weapon count.
  void Arm(const std::vector<std::string>& weapons) {
    SavableManager::SetTypeOfWeapon(weapons);
    StartRun();
    TreeConverter* t = TreeConverter::instance.get();
    t->amountOfTurrets = static_cast<int>(weapons.size());
    t->autoCanonDMG = t->laserDMG = t->plasmaDMG = t->missileDMG = t->clusterDMG = t->gammaRayDMG = 20;
    t->plasmaRATE = 0.3f;
    t->missileAOE = 1.5f;
    t->clusterDIVISION = 5;
    t->gravityAOE = 3;
    t->gravityCOOLDOWN = 0.6f;
    t->linkerNUMBER = 3;
    IdleGameManager::ResetBulletCount();  // the rebuilt turrets count afresh, as at a launch
    SpaceShipManager::instance->ReloadTurretsButton();
    Step(2);
  }

  Outcome Play(const std::vector<std::string>& weapons) {
    Arm(weapons);
    std::vector<Enemy_Stat*> enemies;
    for (int i = 0; i < 6; ++i)
      enemies.push_back(PlaceEnemy(1.0f + 1.2f * static_cast<float>(i % 3), i < 3 ? 1.2f : -1.2f, 120));
    NotBuiltYet::Clear();
    const int killsBefore = ActionTracker::instance->killedEnemiesTotal;
    ScriptedPlayer::Create();
    Outcome out;
    for (int frame = 0; frame < 60 * 12; ++frame) {
      Step();
      for (Enemy_Stat* e : enemies) {
        if (e->lifePoints < e->maxLifePoints) out.anyHurt = true;
        auto* body = e->GetComponent<Rigidbody2D>();
        if (body && !body->isKinematic() && !e->GetComponent<Animator>()->enabled()) out.pulled = true;
      }
      if (!WeaponFlak::linkedEnemies.empty()) out.linked = true;
    }
    out.kills = ActionTracker::instance->killedEnemiesTotal - killsBefore;
    return out;
  }
};

TEST_F(WeaponAutoplayTest, EveryDamagingWeaponHitsAndKills) {
  for (const char* weapon : {"Bolter", "Laser", "Fuser", "Rocket", "Cluster", "Beam"}) {
    SCOPED_TRACE(weapon);
    TearDown();
    SetUp();
    const Outcome out = Play(std::vector<std::string>(2, weapon));
    EXPECT_TRUE(out.anyHurt);
    EXPECT_GE(out.kills, 1);
  }
}

TEST_F(WeaponAutoplayTest, GravityPullsAndFlakLinksBesideABolter) {
  const Outcome gravity = Play({"Bolter", "Gravity"});
  EXPECT_TRUE(gravity.pulled);
  EXPECT_GE(gravity.kills, 1);
  TearDown();
  SetUp();
  const Outcome flak = Play({"Bolter", "Flak"});
  EXPECT_TRUE(flak.linked);
  EXPECT_GE(flak.kills, 1);
}

TEST_F(WeaponAutoplayTest, ALinkedEnemyParkedWithoutDyingLeavesTheLinkAndTheShipsLineGoesOut) {
  Arm({"Bolter", "Flak"});
  std::vector<Enemy_Stat*> enemies;
  for (int i = 0; i < 4; ++i) enemies.push_back(PlaceEnemy(2.0f + 1.2f * static_cast<float>(i % 2), i < 2 ? 1.2f : -1.2f));
  ScriptedPlayer::Create();
  for (int frame = 0; frame < 60 * 10 && WeaponFlak::linkedEnemies.size() < 2; ++frame) Step();
  ASSERT_GE(WeaponFlak::linkedEnemies.size(), 2u);
  GameObject* parked = WeaponFlak::linkedEnemies.front().get();
  auto* enemy = parked->GetComponent<Enemy_Stat>();
  enemy->DestroyEndAnim();  // it flew past: its clip's end parks it
  Step();
  for (const Ref<GameObject>& member : WeaponFlak::linkedEnemies) EXPECT_NE(member.get(), parked);
  EXPECT_FALSE(enemy->isLinkedToAnotherEnemy);
  // The line from the ship goes out when the shot's clip ends.
  ScriptedPlayer* finger = GameObject::FindObjectOfType<ScriptedPlayer>();
  finger->gameObject()->SetActive(false);
  StepSeconds(1);
  auto* linker = GameObject::FindObjectOfType<LinkerScript>();
  ASSERT_NE(linker, nullptr);
  ASSERT_TRUE(linker->lineRendererToPlayer);
  EXPECT_FALSE(linker->lineRendererToPlayer->enabled());
}

TEST_F(WeaponAutoplayTest, EachRocketsBlastStrikesEachShipInItOnce) {
  Arm({"Rocket"});
  TreeConverter::instance->missileAOE = 2.5f;  // the rockets made from now on blast the whole group
  std::vector<Enemy_Stat*> group{PlaceEnemy(3, 0), PlaceEnemy(3.6f, 0.6f), PlaceEnemy(3.6f, -0.6f)};
  const int launchedBefore = WeaponRocket::currentLauncherCount;
  ScriptedPlayer::Create();
  std::vector<float> biggestHit(group.size(), 0);
  for (int frame = 0; frame < 60 * 8; ++frame) {
    Step();
    for (size_t i = 0; i < group.size(); ++i) biggestHit[i] = std::max(biggestHit[i], group[i]->totalDamageCalculation);
  }
  const int rockets = WeaponRocket::currentLauncherCount - launchedBefore;
  ASSERT_GE(rockets, 3);
  for (size_t i = 0; i < group.size(); ++i) {
    SCOPED_TRACE(i);
    const float lost = group[i]->maxLifePoints - group[i]->lifePoints;
    EXPECT_GT(lost, 0);
    // Every hit a rocket deals is at most the biggest one seen; one per rocket at most.
    EXPECT_LE(lost, biggestHit[i] * static_cast<float>(rockets) * 1.001f) << rockets << " rockets";
  }
}

TEST_F(WeaponAutoplayTest, OfTwoTurretsOfAKindOnlyTheFirstPlaysItsShotButEveryBeamDoes) {
  struct Case {
    const char* weapon;
    const char* sound;
    size_t plays;  // in the first second of fire at one target
  };
  // Fuser: a ball every 0.3 s from turret 0 only (4); Cluster: a shell every 0.5 s (2);
  // Beam: both turrets on each 0.55 s lock (2 + 2).
  for (const Case& c : {Case{"Fuser", "PlasmaShot", 4}, Case{"Cluster", "ClusterShot", 2}, Case{"Beam", "GammaShot", 4}}) {
    SCOPED_TRACE(c.weapon);
    TearDown();
    SetUp();
    Arm({c.weapon, c.weapon});
    Enemy_Stat* target = PlaceEnemy(3, 0);
    AudioBackend::ClearRecord();
    for (const Ref<TurretScript>& turret : SpaceShipManager::instance->turretList) turret->FireTurret(target);
    StepSeconds(0.95f);
    EXPECT_EQ(AudioBackend::CountPlays(c.sound), c.plays);
  }
}

}  // namespace
