#include <gtest/gtest.h>

#include "combat/BulletBeam.h"
#include "combat/BulletCluster.h"
#include "combat/TurretProjectile.h"
#include "combat/WeaponBeam.h"
#include "combat/WeaponCluster.h"
#include "combat/WeaponTestFixture.h"
#include "content/WeaponContent.h"

namespace {

class ClusterBeamTest : public WeaponTest {
protected:
  void SetUp() override {
    WeaponTest::SetUp();
    talents->clusterDMG = 4;
    talents->clusterDIVISION = 5;
    talents->gammaRayDMG = 10;
  }
  // A shell (or fragment) at `at` heading along +x, set up as its weapon would.
  BulletCluster* Shell(const Vector2& at, bool fragment = false) {
    WeaponCluster::currentBulletUsed = Templates::Get(WeaponContent::kClusterShell);
    GameObject* shot = TurretProjectile::SpawnShot(WeaponCluster::currentBulletUsed.get(), Vector3(at.x, at.y, 0), Quaternion::identity());
    auto* cluster = shot->GetComponent<BulletCluster>();
    cluster->ClusterSetup(fragment, Vector2(1, 0));
    return cluster;
  }
  // A ray at `from` aimed along +x, struck at once.
  void StrikeFrom(const Vector2& from) {
    GameObject* ray = TurretProjectile::SpawnShot(Templates::Get(WeaponContent::kGammaRay), Vector3(from.x, from.y, 0), Quaternion::identity());
    ray->transform().SetUp(Vector3(1, 0, 0));
    ray->GetComponent<BulletBeam>()->Strike(Vector2(1, 0));
  }
};

TEST_F(ClusterBeamTest, TurretNumbersStaggerTheFirstShot) {
  struct Case {
    const char* weapon;
    const char* shot;
    int index;
    float delay;
  };
  for (const Case& c : {Case{"Cluster", WeaponContent::kClusterShell, 0, 0.0f}, Case{"Cluster", WeaponContent::kClusterShell, 3, 0.25f},
                        Case{"Beam", WeaponContent::kGammaRay, 0, 0.0f}, Case{"Beam", WeaponContent::kGammaRay, 3, 0.275f}}) {
    SCOPED_TRACE(std::string(c.weapon) + " turret " + std::to_string(c.index));
    TearDown();
    SetUp();
    EXPECT_NEAR(FirstShotDelay(c.weapon, c.shot, c.index), c.delay, 1.0f / 60 + 1e-4f);
  }
}

TEST_F(ClusterBeamTest, TheFanLeavesFromPlus35AndASingleFragmentGoesThereToo) {
  EXPECT_EQ(std::vector<int>({WeaponCluster::FanAngle(0, 5), WeaponCluster::FanAngle(1, 5), WeaponCluster::FanAngle(2, 5),
                              WeaponCluster::FanAngle(3, 5), WeaponCluster::FanAngle(4, 5)}),
            (std::vector<int>{35, 20, 5, -10, -25}));
  EXPECT_EQ(WeaponCluster::FanAngle(0, 1), 35);
  EXPECT_EQ(WeaponCluster::FanAngle(1, 2), -25);

  // A split of one fragment: it leaves turned 35 degrees from the shell's heading.
  talents->clusterDIVISION = 1;
  BulletCluster* shell = Shell(Vector2(0, 30));
  WeaponCluster::ClusterDivision(shell);
  EXPECT_FALSE(shell->gameObject()->activeSelf());
  GameObject* holder = WorldGenManager::TMPObjects();
  GameObject* fragment = nullptr;
  for (size_t i = 0; i < holder->childCount(); ++i)
    if (holder->GetChild(i)->activeSelf() && holder->GetChild(i)->name() == WeaponContent::kClusterShell) fragment = holder->GetChild(i);
  ASSERT_NE(fragment, nullptr);
  EXPECT_NEAR(fragment->transform().eulerAngles().z, 360 - 90 + 35, 1e-3f);  // up along +x turned by +35
}

TEST_F(ClusterBeamTest, AShellSplitsOnItsFirstShipAndItsFragmentsHurtButNeverSplit) {
  RecordingShip* first = MakeTarget(Vector2(8, 0), "First");
  RecordingShip* second = MakeTarget(Vector2(8.6f, 0), "Second");
  Step();
  Shell(Vector2(0, 0));
  StepSeconds(0.5f);
  ASSERT_FALSE(first->hits.empty());
  EXPECT_FLOAT_EQ(first->hits.front(), 6);  // clusterDMG x 1.5
  // Five fragments fly on (the shell is gone); their colliders are off for their first 0.1 s,
  // so the ship just behind the first is not struck at all.
  EXPECT_EQ(ActiveShots(WeaponContent::kClusterShell), 5);
  EXPECT_TRUE(second->hits.empty());

  // A fragment passing through a ship hurts it once and flies on.
  RecordingShip* third = MakeTarget(Vector2(8, 20), "Third");
  Step();
  BulletCluster* fragment = Shell(Vector2(0, 20), true);
  StepSeconds(0.5f);
  EXPECT_EQ(third->hits.size(), 1u);
  EXPECT_TRUE(fragment->gameObject()->activeSelf());
  StepSeconds(4);
  EXPECT_FALSE(fragment->gameObject()->activeSelf());  // parked 4 s after its first frame
}

TEST_F(ClusterBeamTest, ARayStrikesTwentyEnemiesWithinTwentyUnitsAndSkipsCollidersWithoutAShip) {
  std::vector<RecordingShip*> row;
  for (int i = 0; i < 22; ++i) row.push_back(MakeTarget(Vector2(1 + 0.85f * static_cast<float>(i), 0), "R" + std::to_string(i)));
  RecordingShip* beyond = MakeTarget(Vector2(23, 3), "Beyond");
  (void)beyond;
  // A bare touch collider in front: the cast meets it first and passes over it.
  GameObject* bare = GameObject::Create("Bare");
  bare->SetLayer(GameLayers::kEnemyTouch);
  bare->transform().SetPosition(Vector3(0.5f, 0, 0));
  bare->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
  Step();
  StrikeFrom(Vector2(0, 0));
  int struck = 0;
  for (RecordingShip* ship : row) struck += static_cast<int>(ship->hits.size());
  EXPECT_EQ(struck, 19);  // twenty hits, the bare collider's among them
  EXPECT_FLOAT_EQ(row.front()->hits.front(), 15);  // gammaRayDMG x 1.5
  EXPECT_TRUE(row.back()->hits.empty());

  // Beyond 20 units nothing is struck.
  RecordingShip* lone = MakeTarget(Vector2(21, 10), "Lone");
  Step();
  StrikeFrom(Vector2(0, 10));
  EXPECT_TRUE(lone->hits.empty());
}

TEST_F(ClusterBeamTest, EachStrikeBreaksArmourByHalfUpToFourButNotOnAShipItKilled) {
  Enemy_Stat* enemy = MakeLiveEnemy(Vector2(5, 0), 1e6f);
  Step();
  std::vector<float> after;
  for (int i = 0; i < 7; ++i) {
    StrikeFrom(Vector2(0, 0));
    after.push_back(enemy->gammaMultiplier);
  }
  EXPECT_EQ(after, (std::vector<float>{1.5f, 2, 2.5f, 3, 3.5f, 4, 4}));

  // The first strike on a fresh enemy deals its damage at multiplier 1.
  Enemy_Stat* fresh = MakeLiveEnemy(Vector2(5, 10), 1e6f, "Fresh");
  Step();
  StrikeFrom(Vector2(0, 10));
  EXPECT_FLOAT_EQ(fresh->lifePoints, 1e6f - fresh->totalDamageCalculation);

  // A ship the strike kills is parked with its multiplier back at 1, and stays so.
  Enemy_Stat* frail = MakeLiveEnemy(Vector2(5, 20), 1, "Frail");
  Step();
  StrikeFrom(Vector2(0, 20));
  EXPECT_FALSE(frail->gameObject()->activeInHierarchy());
  EXPECT_EQ(frail->gammaMultiplier, 1);
}

}  // namespace
