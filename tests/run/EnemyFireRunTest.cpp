/*
 * Plays the real arcade scene with the scripted finger to show that enemy fire reaches the ship.
 * StartAutoplay loads the mission and returns the ship, and each test then steps frame by frame,
 * watching its life and the game phase. One test expects damage the ship survives; the other
 * strips its defence and healing until the continue is offered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "combat/Enemy_Stat.h"
#include "combat/OtherShip_ParticleSystem_OnCollide.h"
#include "combat/ParticleSystem_Otherweapon.h"
#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/SavableManager.h"
#include "core/TreeConverter.h"
#include "hub/LoaderTestFixture.h"
#include "hub/MissionHandOff.h"
#include "platform/Random.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/Time.h"
#include "run/ArcadeGameManager.h"
#include "run/ArcadeLoader.h"
#include "run/ScriptedPlayer.h"
#include "run/WorldGenManager.h"

namespace {

class EnemyFireRunTest : public HubLoadingTest {
protected:
  Player_Stat* StartAutoplay() {
    // A fixed seed makes the random choices repeat from one run to the next.
    Random::Seed(20261218);
    MissionHandOff::directStartMission = "ZONE01";
    ScriptedPlayer::Create();
    Load("ArcadeScene");
    auto* loader = GameObject::FindObjectOfType<ArcadeLoader>();
    for (int i = 0; i < 240 && !loader->loadingFinished(); ++i) Step();
    // The mission name is static, so it is cleared to keep it from starting a mission in a later
    // test.
    MissionHandOff::directStartMission.clear();
    EXPECT_TRUE(SpaceShipManager::instance);
    return SpaceShipManager::instance ? SpaceShipManager::instance->spaceShipInstance.get() : nullptr;
  }
  // Whether the gun of an enemy in play has struck something (its last collision's events).
  static bool EnemyGunStruck() {
    GameObject* enemies = WorldGenManager::enemyList.get();
    for (size_t i = 0; enemies && i < enemies->childCount(); ++i) {
      GameObject* carrier = enemies->GetChild(i);
      auto* enemy = carrier->childCount() > 0 ? carrier->GetChild(0)->GetComponent<Enemy_Stat>() : nullptr;
      GameObject* weapon = enemy && !enemy->aux_Objects.empty() ? enemy->aux_Objects[0].get() : nullptr;
      auto* battery = weapon ? weapon->GetComponent<ParticleSystem_Otherweapon>() : nullptr;
      for (size_t g = 0; battery && g < battery->gunList.size(); ++g) {
        auto* gun = battery->gunList[g] ? battery->gunList[g]->GetComponent<OtherShip_ParticleSystem_OnCollide>() : nullptr;
        // One gun with a collision is enough; missing weapons, batteries and guns are passed over
        // on the way here.
        if (gun && gun->numberOfCollision > 0) return true;
      }
    }
    return false;
  }
};

TEST_F(EnemyFireRunTest, TheAutoplayedShipLosesLifeToEnemyFireAndLivesOn) {
  Player_Stat* ship = StartAutoplay();
  ASSERT_NE(ship, nullptr);
  bool struck = false;
  float lowest = ship->lifePoints;  // the heart globes the finger taps heal it again
  // The cap of 3600 frames ends the loop even if the clock stops, as it does when time is frozen.
  for (int i = 0; i < 60 * 60 && Time::timePrecise() < 30; ++i) {
    Step();
    struck = struck || EnemyGunStruck();
    lowest = std::min(lowest, ship->lifePoints);
  }
  EXPECT_TRUE(struck);
  EXPECT_LT(lowest, ship->maxLifePoints);
  EXPECT_GT(ship->lifePoints, 0);
  EXPECT_EQ(ArcadeGameManager::instance->gamePhase, 1);
}

TEST_F(EnemyFireRunTest, AShipWithoutDefenceEndsInTheContinueOffer) {
  Player_Stat* ship = StartAutoplay();
  ASSERT_NE(ship, nullptr);
  // The offer needs a life to spend; with none, the death would lead to the last stand, phase 3.
  SavableManager::SetBonusLifeAmount(1);
  TreeConverter::instance->baseRateDEF = 0;  // every hit counts twice
  TreeConverter::instance->collecBonusDef = 1;
  TreeConverter::instance->healthGlobeRegen = 0;  // the heart globes heal nothing
  ship->maxLifePoints = ship->lifePoints = 60;
  // Stops on the first frame seen in phase 2, because the finger would soon take the offer and
  // bring play back.
  for (int i = 0; i < 60 * 120 && Time::timePrecise() < 90 && ArcadeGameManager::instance->gamePhase != 2; ++i) Step();
  EXPECT_EQ(ArcadeGameManager::instance->gamePhase, 2);
  EXPECT_LE(ship->lifePoints, 0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
}

}  // namespace
