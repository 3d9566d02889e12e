// The run's effect templates in autoplayed runs: a destroyed boss part leaves flames, the
// boss escape lights the ship's reactors, the shield bonus puts its bubble on the ship, and
// the biomes' enemy pools are all found when the next biome frees them.
#include <gtest/gtest.h>

#include "combat/Boss_Stat_Reworked.h"
#include "core/TreeConverter.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "run/ActionTracker.h"
#include "run/PlayFixture.h"

namespace {

class RunEffectsInPlayTest : public PlayTest {};

TEST_F(RunEffectsInPlayTest, ADestroyedBossLeavesFlamesWhereItsPartsFell) {
  PrepareSave({});
  ASSERT_TRUE(Start("YIR06"));
  size_t flames = 0;
  Play(300, [&] {
    if (auto* boss = dynamic_cast<Boss_Stat_Reworked*>(WorldGenManager::instance->currentBoss.get()))
      if (GameObject* parent = boss->FlamesParent.get()) flames = std::max(flames, parent->childCount());
  });
  ASSERT_EQ(ActionTracker::instance->killedBoss, 1);
  EXPECT_GE(flames, 1u);
  EXPECT_FALSE(log.Contains(Boss_Stat_Reworked::kNoFlameMessage));
}

TEST_F(RunEffectsInPlayTest, TheBossEscapeLightsTheShipsReactors) {
  // Turrets without a weapon and no drone: the boss is never destroyed and leaves.
  Save save;
  save.weapons = {"None"};
  save.attackDrones = save.repairDrones = 0;
  PrepareSave(save);
  ASSERT_TRUE(Start("YIR06"));
  int lit = 0;
  Play(300, [&] {
    int now = 0;
    for (const Ref<ParticleSystem>& reactor : ArcadeGameManager::instance->endGameReactorsPS)
      now += reactor && reactor->isPlaying();
    lit = std::max(lit, now);
  });
  ASSERT_TRUE(Ended());
  EXPECT_EQ(ActionTracker::instance->killedBoss, 0);
  EXPECT_GE(finger->controlTaps, 7) << "the booster was tapped";
  EXPECT_GE(lit, 1) << "no reactor lit during the escape";
}

TEST_F(RunEffectsInPlayTest, TheShieldBonusPutsItsBubbleOnTheShipAndKeepsItThere) {
  PrepareSave({});
  ASSERT_TRUE(Start("ZONE02"));
  Play(20);
  ASSERT_EQ(ArcadeGameManager::instance->gamePhase, 1);
  // What the shield elite's bonus button grants.
  ArcadeGameManager::instance->CallEliteBonus("Shield");
  Play(2);
  TreeConverter* talents = TreeConverter::instance.get();
  ASSERT_TRUE(talents->eliteShieldBonus);
  GameObject* bubble = talents->newShield.get();
  ASSERT_NE(bubble, nullptr);
  EXPECT_TRUE(bubble->activeInHierarchy());
  EXPECT_NEAR(bubble->transform().position().x, SpaceShipManager::instance->spaceShipMeshGO->transform().position().x, 0.5f);
  EXPECT_FALSE(log.Contains("Shield bonus: no shield template"));
}

TEST_F(RunEffectsInPlayTest, EveryBiomesEnemyPoolIsFoundWhenTheNextBiomeFreesIt) {
  PrepareSave({});
  ASSERT_TRUE(Start("ZONE01"));
  Play(300);
  ASSERT_GE(ActionTracker::instance->biomeCrossed, 2);
  EXPECT_FALSE(log.Contains("No storage found for:"));
}

}  // namespace
