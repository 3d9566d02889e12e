#include <gtest/gtest.h>

#include <vector>

#include "combat/TargetScript.h"
#include "combat/TurretScript.h"
#include "core/NotBuiltYet.h"
#include "platform/Time.h"
#include "run/ArcadeUIManager.h"
#include "run/RunSceneFixture.h"

namespace {

class ShootOrderTest : public RunSceneTest {
protected:
  // Touches down on the first enemy, drags over the others in order, keeps the finger down.
  void Sweep(const std::vector<Enemy_Stat*>& enemies) {
    InputInjector::Press(0, ScreenOf(enemies.front()));
    Step(2);
    for (size_t i = 1; i < enemies.size(); ++i) {
      InputInjector::Move(0, ScreenOf(enemies[i]));
      Step(2);
    }
  }
  void Lift() {
    InputInjector::Release(0);
    Step();
  }
  Ship_Behaviour* Firing() const {
    TurretScript* turret = SpaceShipManager::instance->turretList.front().get();
    return turret->currentTarget.get();
  }
  // The target fired at, frame by frame, until the firing sequence ends.
  std::vector<Ship_Behaviour*> FiringTrace(int maxFrames = 600) {
    std::vector<Ship_Behaviour*> trace;
    for (int i = 0; i < maxFrames && run->shootPhase; ++i) {
      if (trace.empty() || trace.back() != Firing()) trace.push_back(Firing());
      Step();
    }
    return trace;
  }
};

TEST_F(ShootOrderTest, ASweepAcrossABAFiresAtAThenBThenAAgain) {
  StartRun();
  Enemy_Stat* a = PlaceEnemy(-1.5f, 2);
  Enemy_Stat* b = PlaceEnemy(1.5f, -2);
  Sweep({a, b, a});
  ASSERT_EQ(picker->enemyListInCrea.size(), 3u);
  ASSERT_EQ(TargetScript::newCreatedTList.size(), 2u);  // a repeat makes no new marker
  EXPECT_EQ(TargetScript::newCreatedTList[0]->enemyToFollow.get(), a->gameObject());
  EXPECT_FLOAT_EQ(TargetScript::newCreatedTList[0]->numberOfTargeting, 1);
  EXPECT_FLOAT_EQ(TargetScript::newCreatedTList[1]->numberOfTargeting, 0);
  EXPECT_EQ(picker->enemyCount, 3);

  Lift();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(picker->enemyListInCrea.empty());
  EXPECT_EQ(picker->enemyTargetedList.size(), 3u);
  EXPECT_EQ(TargetScript::activeTargetList.size(), 2u);
  EXPECT_TRUE(ArcadeUIManager::instance->bandeNoire);
  EXPECT_EQ(FiringTrace(), (std::vector<Ship_Behaviour*>{a, b, a}));

  // The end of the firing sequence.
  EXPECT_EQ(ArcadeUIManager::instance->phaseIndicator, 0);
  EXPECT_FALSE(ArcadeUIManager::instance->bandeNoire);
  EXPECT_TRUE(TargetScript::activeTargetList.empty());
  EXPECT_EQ(picker->enemyCount, 1);
  EXPECT_EQ(run->currentTargetIndex, -1);
  EXPECT_EQ(Firing(), nullptr);
  EXPECT_EQ(ship->currentTarget.get(), nullptr);
}

TEST_F(ShootOrderTest, AnEnemyKilledBeforeItsTurnIsSkipped) {
  StartRun();
  Enemy_Stat* a = PlaceEnemy(-1.5f, 2, 1);
  Enemy_Stat* b = PlaceEnemy(1.5f, -2);
  Sweep({a, b});
  a->TakeDamage(1000, Vector3(), false, 0);
  Lift();
  EXPECT_EQ(FiringTrace(), (std::vector<Ship_Behaviour*>{b}));
}

TEST_F(ShootOrderTest, EachTargetGetsHalfASecondOfGameTimeUnlessItLeavesTheBand) {
  StartRun();
  Enemy_Stat* a = PlaceEnemy(0, 0);
  Sweep({a});
  Lift();
  const double start = Time::timePrecise();
  while (run->shootPhase) Step();
  // Ten steps of 0.05 s, each seen at the end of a frame.
  EXPECT_NEAR(Time::timePrecise() - start, 0.5, 0.04);

  Enemy_Stat* b = PlaceEnemy(0, 0);
  Sweep({b});
  Lift();
  Step(6);
  ASSERT_TRUE(run->shootPhase);
  b->shipParent->transform().SetPosition(b->shipParent->transform().position() + Vector3(0, 7.5f, 0));
  Step(4);  // the current 0.05 s step ends, then the band test stops the firing
  EXPECT_FALSE(run->shootPhase);
  EXPECT_TRUE(ArcadeGameManager::TargetHeigth(7));
  EXPECT_TRUE(ArcadeGameManager::TargetHeigth(-7));
  EXPECT_FALSE(ArcadeGameManager::TargetHeigth(7.01f));
}

TEST_F(ShootOrderTest, ANewAimWhileFiringEmptiesTheShootOrderAndTheSequenceEndsWithItsTarget) {
  StartRun();
  Enemy_Stat* a = PlaceEnemy(-1.5f, 2);
  Enemy_Stat* b = PlaceEnemy(1.5f, -2);
  Sweep({a, b});
  Lift();
  Step(3);
  ASSERT_EQ(Firing(), a);
  InputInjector::Press(0, EmptySky());  // a new aim, on nothing, finger kept down
  Step(2);
  EXPECT_TRUE(run->selectPhase);
  EXPECT_TRUE(picker->enemyTargetedList.empty());
  // Slowed to a fifth, a's half second takes longer; then the sequence ends without b.
  for (int i = 0; i < 300 && run->shootPhase; ++i) Step();
  EXPECT_FALSE(run->shootPhase);
  EXPECT_TRUE(run->selectPhase);
  EXPECT_EQ(ArcadeUIManager::instance->phaseIndicator, 0);
  EXPECT_TRUE(TargetScript::activeTargetList.empty());
  EXPECT_EQ(picker->enemyCount, 1);
  Lift();
  EXPECT_FALSE(run->selectPhase);
}

TEST_F(ShootOrderTest, TheTurretsHitTheTargetWithTheirStreams) {
  StartRun();
  Enemy_Stat* a = PlaceEnemy(0, 0, 1e6f);
  Sweep({a});
  Lift();
  for (int i = 0; i < 40 && run->shootPhase; ++i) Step();
  EXPECT_LT(a->lifePoints, 1e6f);
}

}  // namespace
