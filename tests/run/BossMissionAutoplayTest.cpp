// A boss mission played headless by the scripted finger, from the direct start to the end of
// the fight.
#include <gtest/gtest.h>

#include "combat/BossPart_Stat.h"
#include "combat/Boss_Stat.h"
#include "combat/Boss_Stat_Reworked.h"
#include "combat/Player_Stat.h"
#include "core/NotBuiltYet.h"
#include "hub/LoaderTestFixture.h"
#include "hub/MissionHandOff.h"
#include "platform/Random.h"
#include "run/ActionTracker.h"
#include "run/ArcadeGameManager.h"
#include "run/ArcadeLoader.h"
#include "run/ScriptedPlayer.h"
#include "run/WorldGenManager.h"

namespace {

class BossMissionAutoplayTest : public HubLoadingTest {};

TEST_F(BossMissionAutoplayTest, ThePhasedBossOfTheMiniBossMissionIsReachedAndLeavesOrFalls) {
  Random::Seed(20261218);
  MissionHandOff::directStartMission = "YIR04";
  ScriptedPlayer::Create();
  Load("ArcadeScene");
  auto* loader = GameObject::FindObjectOfType<ArcadeLoader>();
  for (int i = 0; i < 240 && !loader->loadingFinished(); ++i) Step();
  ASSERT_TRUE(loader->loadingFinished());
  Ref<Boss_Stat> boss;
  bool partActive = false;
  // The boss biome of this mission is long: its boss leaves at the end of it.
  for (int i = 0; i < 60 * 400 && Time::timePrecise() < 400; ++i) {
    Step();
    if (WorldGenManager* level = WorldGenManager::instance.get())
      if (auto* b = dynamic_cast<Boss_Stat*>(level->currentBoss.get())) boss = b;
    if (boss && !boss->PartsOf(1).empty()) partActive = partActive || boss->PartsOf(1)[0]->activated;
    if (ArcadeGameManager::instance && ArcadeGameManager::instance->gamePhase == 4) break;
  }
  MissionHandOff::directStartMission.clear();
  ASSERT_TRUE(boss) << "the phased boss never registered";
  EXPECT_TRUE(partActive) << "its first phase never started";
  ASSERT_TRUE(ArcadeGameManager::instance);
  EXPECT_EQ(ArcadeGameManager::instance->gamePhase, 4);
  EXPECT_EQ(log.Count("========END GAME======="), 1u);
}

TEST_F(BossMissionAutoplayTest, TheBossIsReachedAndTheFightEnds) {
  Random::Seed(20261218);
  MissionHandOff::directStartMission = "YIR06";
  ScriptedPlayer* finger = ScriptedPlayer::Create();
  Load("ArcadeScene");
  auto* loader = GameObject::FindObjectOfType<ArcadeLoader>();
  for (int i = 0; i < 240 && !loader->loadingFinished(); ++i) Step();
  ASSERT_TRUE(loader->loadingFinished());
  Ref<Boss_Stat_Reworked> boss;
  int partsHit = 0;
  for (int i = 0; i < 60 * 240 && Time::timePrecise() < 240; ++i) {
    Step();
    // The ship is kept alive: the fight must end by the boss, not by a lost ship.
    if (Player_Stat* ship = SpaceShipManager::instance ? SpaceShipManager::instance->spaceShipInstance.get() : nullptr)
      if (ship->lifePoints < ship->maxLifePoints * 0.5f) ship->lifePoints = ship->maxLifePoints;
    if (WorldGenManager* level = WorldGenManager::instance.get())
      if (auto* b = dynamic_cast<Boss_Stat_Reworked*>(level->currentBoss.get())) boss = b;
    if (boss && partsHit == 0)
      for (const Ref<BossPart_Stat>& p : boss->bossParts)
        if (p && p->activated && p->lifePoints < p->maxLifePoints) ++partsHit;
    if (ArcadeGameManager::instance && ArcadeGameManager::instance->gamePhase == 4) break;
  }
  MissionHandOff::directStartMission.clear();
  EXPECT_EQ(finger->startTaps, 1);
  ASSERT_TRUE(boss) << "the boss was never spawned";
  EXPECT_GT(partsHit, 0) << "the finger never hurt a part";
  ASSERT_TRUE(ArcadeGameManager::instance);
  EXPECT_EQ(ArcadeGameManager::instance->gamePhase, 4);
  // Its defeat (or the escape after it) or its final beam ended the run, exactly once.
  EXPECT_EQ(log.Count("========END GAME======="), 1u);
  // Destroyed by the finger (then its defeat is counted) or gone by its escape; never a lost ship.
  const std::string& ended = ArcadeGameManager::instance->endReason;
  EXPECT_EQ(ended, "boss-beaten");
  EXPECT_EQ(ActionTracker::instance->killedBoss, boss->bossDestroyed ? 1 : 0);
}

}  // namespace
