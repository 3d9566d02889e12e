/*
 * Fires the level's spawn triggers by hand and checks which enemies, formations and templates come
 * of them. A test starts a track, calls a trigger on the level and steps, since groups, walls and
 * turret lines arrive over several frames. It then reads names, places, life and animation numbers
 * from the active children of the shared enemy holder. The elite flags and the saved talents are
 * static, so the elite tests set them and refresh the flags before the track builds its elite
 * list.
 */
#include <gtest/gtest.h>

#include <set>

#include "combat/BossPart_Stat.h"
#include "combat/Boss_Stat_Reworked.h"
#include "combat/Enemy_Stat.h"
#include "platform/Random.h"
#include "platform/animation/Animator.h"
#include "run/LevelTestFixture.h"
#include "content/LevelEnemyContent.h"
#include "core/NotBuiltYet.h"
#include "hub/IdleGameManager.h"
#include "run/EnemyStatScaling.h"
#include "run/PatternManager.h"
#include "run/TutorialUIManager.h"

namespace {

class SpawningTest : public LevelTest {
protected:
  // Builds a new list on each call, empty while there is no holder. Inactive children are left out
  // and child order is kept, so the tests can take the enemies from a remembered count onwards, or
  // the last one, as the newest.
  std::vector<GameObject*> Enemies() const {
    std::vector<GameObject*> out;
    GameObject* holder = WorldGenManager::enemyList.get();
    for (size_t i = 0; holder && i < holder->childCount(); ++i)
      if (holder->GetChild(i)->activeInHierarchy()) out.push_back(holder->GetChild(i));
    return out;
  }
  // The outer object holds the place in the world; its first child carries the stats and the
  // animator.
  static GameObject* Body(GameObject* e) { return e->GetChild(0); }
};

TEST_F(SpawningTest, GroupSizesPerLevelBand) {
  Start("ZONE01");
  Random::Seed(3);
  struct Case { int level; std::set<int> sizes; };
  const Case cases[] = {{1, {4, 6}}, {3, {4, 6}}, {4, {4, 6, 8}}, {5, {4, 6, 8}}, {6, {6, 8}}, {40, {6, 8}}};
  for (const Case& c : cases) {
    level->currentBiome->biomeLevel = c.level;
    std::set<int> seen;
    // Comparing whole sets checks both directions: a size outside the band fails, and so does a
    // size of the band that 200 draws never gave. The fixed seed keeps the draws the same from run
    // to run.
    for (int i = 0; i < 200; ++i) seen.insert(level->AmountOfEnemiesPerPattern());
    EXPECT_EQ(seen, c.sizes) << c.level;
  }
}

TEST_F(SpawningTest, APatternGroupIsOneModelAndAnimationOneMemberPerFrame) {
  Start("YIR01");  // level 2
  const size_t before = Enemies().size();
  level->TriggerPatternSpawn();
  std::vector<size_t> counts;
  for (int i = 0; i < 8; ++i) {
    // Counted before the step, so the first reading shows the member made inside the trigger call
    // itself and the second the one added a frame later. Eight rounds are enough for the largest
    // group at this level, six.
    counts.push_back(Enemies().size() - before);
    Step();
  }
  const size_t n = Enemies().size() - before;
  EXPECT_TRUE(n == 4 || n == 6) << n;
  EXPECT_EQ(counts[0], 1u);
  EXPECT_EQ(counts[1], 2u);
  std::set<std::string> names;
  std::set<int> animations;
  for (size_t i = before; i < Enemies().size(); ++i) {
    GameObject* e = Enemies()[i];
    names.insert(e->name());
    animations.insert(Body(e)->GetComponent<Animator>()->GetInteger("AnimationNumber"));
    EXPECT_FLOAT_EQ(Body(e)->GetComponent<Enemy_Stat>()->MaxLifePoints(), 107);
  }
  EXPECT_EQ(names.size(), 1u);
  EXPECT_EQ(animations.size(), 1u);
  EXPECT_EQ(ActionTracker::instance->totalEnemySpawned, static_cast<int>(n));
}

TEST_F(SpawningTest, SinglesOnlyInTheHub) {
  Start("ZONE01");
  level->TriggerEnemySpawn();
  // The step gives a spawn put off to the next frame the chance to show itself.
  Step();
  EXPECT_TRUE(Enemies().empty());
}

TEST_F(SpawningTest, TheHubsSinglesGetHubLifeAndTurnTheirAnimations) {
  Start("ZONE01");
  GameObject::Create("IdleGameManager")->AddComponent<IdleGameManager>();
  std::vector<int> animations;
  for (int i = 0; i < 4; ++i) {
    level->EnemySpawnCall("Single", true);
    GameObject* e = Enemies().back();
    animations.push_back(Body(e)->GetComponent<Animator>()->GetInteger("AnimationNumber"));
    EXPECT_EQ(e->transform().position(), Vector3(12, 2, 0));
    EXPECT_FLOAT_EQ(Body(e)->GetComponent<Enemy_Stat>()->MaxLifePoints(), 10);
    EXPECT_EQ(Body(e)->GetComponent<Enemy_Stat>()->additionalVect, Vector3(12, 2, 0));
  }
  // A counter that starts at 0, is raised before use and wraps after 2 gives this row.
  EXPECT_EQ(animations, (std::vector<int>{1, 2, 0, 1}));
  EXPECT_EQ(ActionTracker::instance->totalEnemySpawned, 0);  // singles are not counted
  // An unknown kind makes nothing, so the four singles stay the only enemies.
  level->EnemySpawnCall("Nothing", true);
  EXPECT_EQ(Enemies().size(), 4u);
}

TEST_F(SpawningTest, WithoutAFormationManagerTheTemplatesAreStillMade) {
  Start("ZONE01");
  Destroy(PatternManager::instance->gameObject());
  // The destruction must have taken effect before EndLevel makes the next biome's templates.
  Step();
  EndLevel();
  EXPECT_EQ(level->currentHunterEnemyList[0]->name(), "Open Plain0_Hunter");
  level->TriggerWallTurretsRegular();  // a formation type: nothing starts, nothing fails
}

TEST_F(SpawningTest, ElitesAreTheUnlockedOnesAndNotWhileBoosting) {
  // An entry is six characters, the four of the elite's name and two digits of level: "EL0100" is
  // EL01 at level 00, which is present but still locked.
  SavableManager::SetStringTalentTree("EL0001EL0100EL0401");  // EL00 and EL04 unlocked
  WorldGenManager::UpdateBoolListForElites();
  // The eighth elite, the damage-measuring one, comes with EL03.
  EXPECT_EQ(WorldGenManager::eliteIsAvailableList, (std::vector<bool>{true, false, false, false, true, false, false, false}));
  SavableManager::SetStringTalentTree("EL0301");
  WorldGenManager::UpdateBoolListForElites();
  EXPECT_EQ(WorldGenManager::eliteIsAvailableList, (std::vector<bool>{false, false, false, true, false, false, false, true}));
  SavableManager::SetStringTalentTree("EL0001EL0100EL0401");
  WorldGenManager::UpdateBoolListForElites();
  Start("ZONE01");
  // The list holds only unlocked elites, packed together, so an index in it is not the elite's
  // number: EL04 stands at index 1.
  ASSERT_EQ(level->elitesToInstantiateList.size(), 2u);
  EXPECT_EQ(level->elitesToInstantiateList[1]->name(), "EL04_EliteDrone");

  ArcadeGameManager::instance->isBoosting = true;
  // An elite asked for during a boost is dropped, not put off: after the boost a second call
  // brings the count to two, not three.
  level->TriggerEliteSpawn();
  level->TriggerMarkedSpawn();  // a marked enemy comes even while boosting
  Step();
  ASSERT_EQ(Enemies().size(), 1u);
  EXPECT_EQ(level->markedCounter, 1);
  ArcadeGameManager::instance->isBoosting = false;
  level->TriggerEliteSpawn();
  Step();
  ASSERT_EQ(Enemies().size(), 2u);
  GameObject* elite = Enemies()[1];
  EXPECT_FLOAT_EQ(Body(elite)->GetChild(0)->transform().localScale().x, 1.5f);
  EXPECT_FLOAT_EQ(elite->transform().position().x, GameObject::MainCamera()->transform().position().x + 12);
  EXPECT_FLOAT_EQ(Body(elite)->GetComponent<Enemy_Stat>()->MaxLifePoints(), 400);  // level 1: half its 800
}

TEST_F(SpawningTest, ElitesMissingFromTheTalentsOrTheListStayLocked) {
  SavableManager::SetStringTalentTree("");
  WorldGenManager::UpdateBoolListForElites();
  Start("ZONE01");
  EXPECT_TRUE(level->elitesToInstantiateList.empty());
  level->TriggerEliteSpawn();
  Step();
  EXPECT_TRUE(log.Contains("Impossible de faire apparaître un élite car la liste est vide"));
  EXPECT_TRUE(Enemies().empty());
  // A flag list shorter than the templates: the rest stay locked.
  WorldGenManager::eliteIsAvailableList = {true, true};
  // Emptied first, so the count shows only what the update adds from the two flags.
  level->elitesToInstantiateList.clear();
  WorldGenManager::UpdateArcadeEliteList();
  EXPECT_EQ(level->elitesToInstantiateList.size(), 2u);
}

TEST_F(SpawningTest, AMarkedBossGetsItsLifeWithItsFractionAndItsPartsTheirDamage) {
  Start("ZONE02");  // level 20; a boss of four parts, three of which kill it
  level->TriggerMarkedSpawn();
  Step();
  ASSERT_EQ(Enemies().size(), 1u);
  auto* boss = Body(Enemies()[0])->GetComponent<Boss_Stat_Reworked>();
  ASSERT_NE(boss, nullptr);
  const float life = EnemyStatScaling::Grow(36000, 20);
  EXPECT_FLOAT_EQ(boss->MaxLifePoints(), life);
  // The expected life must have a fraction, or the comparison above could not tell a rounded life
  // from an exact one.
  EXPECT_NE(life, std::floor(life));
  ASSERT_EQ(boss->bossParts.size(), 4u);
  // A laser part of a four-part boss has base damage 80 / 4; the beam part 50 whatever the count.
  EXPECT_EQ(boss->bossParts[0]->Damage(), EnemyStatScaling::Scale("Elite", 20, 0, 20).damage);
  EXPECT_EQ(boss->bossParts[1]->Damage(), EnemyStatScaling::Scale("Elite", 20, 0, 50).damage);
  EXPECT_EQ(level->currentBoss.get(), boss);
  EXPECT_FLOAT_EQ(Enemies()[0]->transform().position().x, GameObject::MainCamera()->transform().position().x + 14);
  // Beaten through its parts: the check is due.
  boss->InitParts();
  // Each hit is as large as the whole boss's life, so one is enough to finish a part, and the
  // fourth part is left untouched.
  for (int i = 0; i < 3; ++i) boss->bossParts[i]->TakeDamage(life, Vector3(), false, 0);
  EXPECT_TRUE(boss->bossDestroyed);
  EXPECT_TRUE(ActionTracker::instance->shouldLaunchCheck);
}

TEST_F(SpawningTest, WallCadenceAndItsStop) {
  Start("ZONE01");  // level 1: a wall formation every 0.25 s after the 4 s warning
  PatternManager* patterns = PatternManager::instance.get();
  level->TriggerWall();
  level->TriggerWall();  // a second start while one runs does nothing
  StepSeconds(3.9f);
  EXPECT_TRUE(patterns->startedPatterns.empty());
  // This makes 4.95 s in all, 0.95 s past the warning: starts at 0, 0.25, 0.5 and 0.75 s give
  // four, with room for two more. Two walls running together would give about eight.
  StepSeconds(1.05f);
  const size_t first = patterns->startedPatterns.size();
  EXPECT_GE(first, 4u);
  EXPECT_LE(first, 6u);
  for (const std::string& p : patterns->startedPatterns) EXPECT_TRUE(p == "Wall_01/0" || p == "Wall_02/0") << p;
  level->TriggerStopWall();
  StepSeconds(1);
  // One start already under way may still come; a wall that kept running would add about four in
  // this second.
  EXPECT_LE(patterns->startedPatterns.size(), first + 1);
  EXPECT_TRUE(level->canUseEliteBoost);
  // Above level 3 the cadence is 0.15 s.
  patterns->startedPatterns.clear();
  level->currentBiome->biomeLevel = 4;
  level->TriggerWall();
  StepSeconds(4.0f + 1.5f);
  // 1.5 s at 0.15 s makes ten starts, give or take one at the ends.
  EXPECT_GE(patterns->startedPatterns.size(), 9u);
  EXPECT_LE(patterns->startedPatterns.size(), 11u);
}

TEST_F(SpawningTest, WallTurretLinesComeOnePerFrameInColumnsWithAlternatingTops) {
  Start("ZONE01");
  const float cameraX = GameObject::MainCamera()->transform().position().x;
  level->TriggerWallTurretsLines(6, 2);
  // Thirty frames leave some to spare for 24 turrets at one a frame.
  Step(30);
  ASSERT_EQ(level->wallTurretList.size(), 24u);
  const float ys[] = {-4.5f, 4.0f, -3.5f, 3.0f};
  for (size_t k = 0; k < 24; ++k) {
    GameObject* t = level->wallTurretList[k].get();
    // Four turrets fill a column before the next begins. Number 9, for example, is in column 2 at
    // height 4.0, 14 units ahead of the camera, with StartTop 1 because the column is even.
    const int column = static_cast<int>(k / 4);
    EXPECT_FLOAT_EQ(t->transform().position().y, ys[k % 4]);
    EXPECT_NEAR(t->transform().position().x, cameraX + 12 + static_cast<float>(column), 0.5f);
    EXPECT_EQ(Body(t)->GetComponent<Animator>()->GetInteger("StartTop"), column % 2 == 0 ? 1 : 0);
  }
  EXPECT_EQ(ActionTracker::instance->totalTurretSpawned, 24);
  level->TriggerStartLevel();  // the next biome's start parks them
  EXPECT_TRUE(level->wallTurretList.empty());
}

TEST_F(SpawningTest, BiomeTemplatesAreNamedAfterTheBiomeAndTheOldSetGoesAtStartLevel) {
  Start("ZONE01");
  ASSERT_EQ(level->currentHunterEnemyList.size(), 3u);
  EXPECT_EQ(level->currentHunterEnemyList[0]->name(), "Green Fields0_Hunter");
  EXPECT_EQ(level->currentHammerEnemyList[1]->name(), "Green Fields1_Hammer");
  EXPECT_EQ(level->currentTurretEnemy->name(), "Green Fields0_Turret");
  EXPECT_FALSE(level->currentHunterEnemyList[0]->activeSelf());
  level->TriggerPatternSpawn();
  Step(10);
  const std::string pool = Enemies()[0]->name();
  // The reference reads as false once its object is destroyed, which is how the test later sees
  // the old template go.
  Ref<GameObject> oldTemplate = level->currentHunterEnemyList[0];
  EndLevel();
  EXPECT_EQ(level->currentHunterEnemyList[0]->name(), "Open Plain0_Hunter");
  EXPECT_EQ(level->oldHunterList.size(), 3u);
  // Giving the enemies back leaves a pool under their name. The check that it exists comes first,
  // since its absence after the start would otherwise prove nothing.
  for (GameObject* e : Enemies()) StorageManager::NewDestroy(e, 0);
  ASSERT_NE(StorageManager::instance->FindStorage(pool), nullptr);
  level->TriggerStartLevel();
  Step();
  EXPECT_FALSE(oldTemplate);
  EXPECT_TRUE(level->oldHunterList.empty());
  EXPECT_EQ(StorageManager::instance->storageDict.count(pool), 0u);
}

TEST_F(SpawningTest, ABiomeWithoutModelsKeepsTheTemplatesInUse) {
  Start("ZONE01");
  Ref<GameObject> inUse = level->currentHunterEnemyList[0];
  level->hunterModelPlanet_01.clear();
  EndLevel();  // the next biome of group 1 has no hunters
  EXPECT_EQ(level->currentHunterEnemyList[0].get(), inUse.get());
  // Templates still in use must not enter the old list, because TriggerStartLevel destroys what is
  // there and the biome would be left without hunters.
  EXPECT_TRUE(level->oldHunterList.empty());
  level->TriggerStartLevel();
  Step();
  EXPECT_TRUE(inUse);
}

TEST_F(SpawningTest, TheTutorialTrackAndItsEnemies) {
  Start("TUTORIAL");
  EXPECT_EQ(WorldGenManager::currentZonePlaying, 0);
  EXPECT_FLOAT_EQ(TriggerX("EndLevel"), 120);
  EXPECT_FLOAT_EQ(TriggerX("Tuto02_Single"), 0);
  EXPECT_FLOAT_EQ(TriggerX("Tuto03_SwipeExplanation"), 1);
  EXPECT_FLOAT_EQ(TriggerX("HideClouds"), -8);
  EXPECT_FLOAT_EQ(TriggerX("DisplayClouds"), 116);
  EXPECT_EQ(Triggers().size(), 5u);
  const float cameraX = GameObject::MainCamera()->transform().position().x;
  level->TriggerTuto04();  // five pattern enemies 0.1 s apart, from y 2 down
  // Five enemies 0.1 s apart are all out within 0.6 s, at heights 2, 1, 0, -1 and -2.
  StepSeconds(0.6f);
  ASSERT_EQ(Enemies().size(), 5u);
  for (int i = 0; i < 5; ++i) {
    GameObject* e = Enemies()[static_cast<size_t>(i)];
    EXPECT_FLOAT_EQ(e->transform().position().y, 2.0f - static_cast<float>(i));
    EXPECT_NEAR(e->transform().position().x, cameraX + 12, 1.5f);
    EXPECT_FLOAT_EQ(Body(e)->GetComponent<Enemy_Stat>()->MaxLifePoints(), 25);
  }
  EXPECT_EQ(TutorialUIManager::instance->tutoFirstTransform.get(), &Body(Enemies().front())->transform());
  level->TriggerTuto05();
  Step();
  EXPECT_FLOAT_EQ(Body(Enemies().back())->GetComponent<Enemy_Stat>()->MaxLifePoints(), 50);
  level->TriggerTuto09();
  EXPECT_EQ(SavableManager::TutorialState(), 3);
  EXPECT_TRUE(TutorialUIManager::instance->PanelShown(5));
  level->TriggerEndLevel();  // a tutorial has one biome
  EXPECT_EQ(ArcadeGameManager::instance->gamePhase, 4);
}

TEST_F(SpawningTest, StatsAreAppliedByKindOfShip) {
  Start("ZONE02");  // level 20
  GameObject* e = Instantiate(LevelEnemyContent::Get("Hunter_Raptor"));
  auto* enemy = Body(e)->GetComponent<Enemy_Stat>();
  level->EnemyStatsPerBiome(enemy, "Normal");
  EXPECT_FLOAT_EQ(enemy->MaxLifePoints(), 375);
  EXPECT_EQ(enemy->Damage(), 37);
  level->EnemyStatsPerBiome(enemy, "Wall");
  EXPECT_EQ(enemy->Damage(), 15);
  // The same enemy is given new stats each time. The hub's call sets only the life, so the damage
  // of 15 from the wall stats remains.
  WorldGenManager::EnemyStatsPerIdle(enemy);
  EXPECT_FLOAT_EQ(enemy->MaxLifePoints(), 10);
  EXPECT_EQ(enemy->Damage(), 15);
}

}  // namespace
