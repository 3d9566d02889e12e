#include <gtest/gtest.h>

#include "combat/BulletBolter.h"
#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/NotBuiltYet.h"
#include "core/TreeConverter.h"
#include "hub/LoaderTestFixture.h"
#include "platform/Random.h"
#include "run/ActionTracker.h"
#include "run/ArcadeGameManager.h"
#include "run/ArcadeLoader.h"
#include "run/ScriptedPlayer.h"
#include "run/TestWave.h"

namespace {

class DirectStartTest : public HubLoadingTest {
protected:
  ArcadeLoader* StartRunDirectly() {
    Load("ArcadeScene");
    auto* loader = GameObject::FindObjectOfType<ArcadeLoader>();
    for (int i = 0; i < 240 && !loader->loadingFinished(); ++i) Step();
    EXPECT_TRUE(loader->loadingFinished());
    return loader;
  }
};

TEST_F(DirectStartTest, ARunStartedWithoutTheHubLoadsTheSaveWritesTheTalentsAndResetsTheWeapons) {
  BulletBolter::bolterCount = 7;  // left from an earlier run in this process
  StartRunDirectly();
  ASSERT_TRUE(SavableManager::SavableState());
  EXPECT_TRUE(log.Contains("File not existing, trying to restore by creating a new one"));
  EXPECT_EQ(SavableManager::StringTalentTree().substr(0, 6), "AUTO01");
  ASSERT_TRUE(TreeConverter::instance);
  // Without the first talent string the ship would have no life and the Bolter no damage.
  EXPECT_GT(TreeConverter::instance->shipMaxHealth, 0);
  EXPECT_GT(TreeConverter::instance->autoCanonDMG, 0);
  ASSERT_TRUE(SpaceShipManager::instance);
  EXPECT_GT(SpaceShipManager::instance->spaceShipInstance->lifePoints, 0);
  // The counters started again: the ship's first cannon plays its shot sound.
  const int turrets = static_cast<int>(SpaceShipManager::instance->turretList.size());
  EXPECT_EQ(BulletBolter::bolterCount, turrets);
}

TEST_F(DirectStartTest, ThirtySecondsOfAutoplayAimFireAndKillEachEnemyOnce) {
  Random::Seed(20261218);
  ScriptedPlayer* finger = ScriptedPlayer::Create();
  StartRunDirectly();
  auto* wave = GameObject::FindObjectOfType<TestWave>();
  ASSERT_NE(wave, nullptr);
  for (int i = 0; i < 60 * 120 && Time::timePrecise() < 30; ++i) Step();
  EXPECT_GE(Time::timePrecise(), 30);

  EXPECT_GE(finger->aims, 5);
  EXPECT_GE(NotBuiltYet::Count("SwitchPhaseIndicator(2)"), 5);  // the turrets fired
  EXPECT_GE(wave->killed, 5);
  // Each death reported once: one tally count per enemy that died, and each scored.
  EXPECT_EQ(ActionTracker::instance->killedEnemiesTotal, wave->killed);
  EXPECT_GE(ArcadeGameManager::instance->gameScore, wave->killed);
  EXPECT_LT(ArcadeGameManager::instance->gamePhase, 2);  // still in play
}

}  // namespace
