#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "combat/Drone_Stat.h"
#include "core/SavableManager.h"
#include "core/StorageManager.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/physics/CircleCollider2D.h"
#include "content/RunObjectContent.h"
#include "run/ActionTracker.h"
#include "run/ComboTextIngameScript.h"
#include "run/IngameLoots.h"
#include "run/WorldGenManager.h"
#include "run/RunSceneFixture.h"

namespace {

class ScoreAndPickupsTest : public RunSceneTest {
protected:
  // One kill as the kill report makes it: the combo first, then the score.
  void Kill(int points, int resourceA = 0) {
    run->IncreaseCombo(false);
    run->IncreaseGameScore(points, resourceA);
  }
  IngameLoots* Spawn(const char* templateName) {
    GameObject* made = StorageManager::NewInstantiate(Templates::Get(templateName), Vector3(0, 0, 0),
                                                      Quaternion::identity(), WorldGenManager::TMPObjects());
    return made->GetComponent<IngameLoots>();
  }
};

TEST_F(ScoreAndPickupsTest, KillsScoreTimesTheComboWhichStopsAt99) {
  StartRun();
  const struct { int kills, points, score, combo; } cases[] = {
      {1, 5, 5, 1}, {7, 1, 1 + 2 + 3 + 4 + 5 + 6 + 7, 7}, {100, 1, 99 * 100 / 2 + 99, 99}};
  for (const auto& c : cases) {
    run->IncreaseCombo(true);
    run->gameScore = 0;
    for (int i = 0; i < c.kills; ++i) Kill(c.points);
    EXPECT_EQ(run->gameScore, c.score) << c.kills << " kills";
    EXPECT_EQ(run->combo, c.combo) << c.kills << " kills";
  }
  // A drop with no points changes no score; a zero combo still counts once.
  run->IncreaseCombo(true);
  run->gameScore = 0;
  run->IncreaseGameScore(4, 0);
  EXPECT_EQ(run->gameScore, 4);
}

TEST_F(ScoreAndPickupsTest, TheScoreAndCurrencyAHoldAtTheTopOfTheirRangeInsteadOfWrapping) {
  StartRun();
  // Near the top, a kill at the full combo and a doubled drop would wrap both round.
  for (int i = 0; i < 99; ++i) run->IncreaseCombo(false);
  run->gameScore = INT_MAX - 10;
  run->resourceACollected = INT_MAX - 10;
  SavableManager::SetBonusClover(true);
  run->IncreaseGameScore(1000, 1000);
  EXPECT_EQ(run->gameScore, INT_MAX);
  EXPECT_EQ(run->resourceACollected, INT_MAX);
  // One kill's points times the combo beyond the range, from a low score.
  run->gameScore = 0;
  run->resourceACollected = 0;
  run->IncreaseGameScore(INT_MAX / 2, INT_MAX / 2 + 5);
  EXPECT_EQ(run->gameScore, INT_MAX);
  EXPECT_EQ(run->resourceACollected, INT_MAX);
  SavableManager::SetBonusClover(false);
}

TEST_F(ScoreAndPickupsTest, ACloverDoublesEveryCurrencyAmount) {
  StartRun();
  run->IncreaseGameScore(0, 7);
  EXPECT_EQ(run->resourceACollected, 7);
  SavableManager::SetBonusClover(true);
  run->IncreaseGameScore(0, 30);  // a boss's or an elite's amount as well
  EXPECT_EQ(run->resourceACollected, 7 + 60);
  SavableManager::SetBonusClover(false);
  SavableManager::SetInfiniteClover(true);
  run->IncreaseGameScore(0, 1);
  EXPECT_EQ(run->resourceACollected, 7 + 60 + 2);
}

TEST_F(ScoreAndPickupsTest, TheComboClosesOneGameSecondAfterTheLastKill) {
  StartRun();
  ActionTracker* tally = ActionTracker::instance.get();
  tally->currentNumberCapForPhase = 3;
  Kill(1);
  Kill(1);
  StepSeconds(0.9f);
  Kill(1);  // restarts the timer
  StepSeconds(0.9f);
  EXPECT_EQ(run->combo, 3);
  StepSeconds(0.2f);
  EXPECT_EQ(run->combo, 0);
  EXPECT_EQ(tally->comboMax, 3);
  EXPECT_EQ(tally->numberOfValidatedCombo, 1);  // 3 reached the cap

  // In slow motion a game second is five real ones.
  Kill(1);
  Time::SetTimeScaleAndStep(0.2f, 0.01f);
  StepSeconds(4.5f);
  EXPECT_EQ(run->combo, 1);
  StepSeconds(0.7f);
  EXPECT_EQ(run->combo, 0);
  EXPECT_EQ(tally->numberOfValidatedCombo, 1);  // 1 is below the cap
}

TEST_F(ScoreAndPickupsTest, ChestsFillTheSlotsFromTheFrontThenReplaceTheWorst) {
  StartRun();
  using Slots = std::array<int, 5>;
  for (int i = 0; i < 5; ++i) run->StockChest(0);
  EXPECT_EQ(ArcadeGameManager::chestLootArray, (Slots{0, 0, 0, 0, 0}));
  run->StockChest(0);  // no better than any held
  EXPECT_EQ(ArcadeGameManager::chestLootArray, (Slots{0, 0, 0, 0, 0}));
  run->StockChest(1);
  EXPECT_EQ(ArcadeGameManager::chestLootArray, (Slots{1, 0, 0, 0, 0}));
  run->StockChest(3);
  EXPECT_EQ(ArcadeGameManager::chestLootArray, (Slots{1, 3, 0, 0, 0}));
  ArcadeGameManager::chestLootArray = {2, -1, 1, -1, 2};
  run->StockChest(2);
  EXPECT_EQ(ArcadeGameManager::chestLootArray, (Slots{2, 2, 1, -1, 2}));
}

TEST_F(ScoreAndPickupsTest, AChestIsCollectedTheMomentItAppearsAndOnlyInARun) {
  StartRun();
  Spawn(RunObjectContent::kChestRGO);
  EXPECT_EQ(ArcadeGameManager::chestLootArray[0], 1);
  // The roll's bands: above 99 legendary, above 95 epic, above 85 rare, else common.
  const struct { float roll; LootType type; } rolls[] = {
      {100, LootType::ChestL}, {99.01f, LootType::ChestL}, {99, LootType::ChestE}, {95.5f, LootType::ChestE},
      {95, LootType::ChestR}, {85.01f, LootType::ChestR}, {85, LootType::ChestC}, {0, LootType::ChestC}};
  for (const auto& r : rolls) EXPECT_EQ(IngameLoots::ChestForRoll(r.roll), r.type) << r.roll;
  // Without a run controller a chest does nothing.
  Destroy(run->gameObject());
  Step();
  ArcadeGameManager::chestLootArray = {-1, -1, -1, -1, -1};
  Spawn(RunObjectContent::kChestLGO);
  EXPECT_EQ(ArcadeGameManager::chestLootArray[0], -1);
}

TEST_F(ScoreAndPickupsTest, TheMissionGlobeCollectsOnItsTwentiethTouch) {
  StartRun();
  IngameLoots* globe = Spawn(RunObjectContent::kMissionGlobe);
  Transform* bar = globe->missionGlobeBar[0].get();
  EXPECT_FLOAT_EQ(bar->localScale().x, 0);
  for (int i = 1; i < 20; ++i) globe->CallLoot();
  EXPECT_FLOAT_EQ(bar->localScale().x, 19.0f / 20);
  EXPECT_EQ(ActionTracker::instance->gatheredOre, 0);
  EXPECT_TRUE(globe->circleCol->enabled());
  globe->CallLoot();
  EXPECT_EQ(ActionTracker::instance->gatheredOre, 1);
  EXPECT_FALSE(globe->circleCol->enabled());
  // Its chest was spawned and at once filled the first slot.
  EXPECT_GE(ArcadeGameManager::chestLootArray[0], 0);
}

TEST_F(ScoreAndPickupsTest, AHealthGlobeHealsAndCountsAHeart) {
  StartRun();
  ship->lifePoints = 1;
  Spawn(RunObjectContent::kHealthGlobe)->CallLoot();
  EXPECT_EQ(ActionTracker::instance->clickedHeart, 1);
  EXPECT_FLOAT_EQ(ship->lifePoints, std::min(1 + TreeConverter::instance->healthGlobeRegen, ship->MaxLifePoints()));
}

TEST_F(ScoreAndPickupsTest, DistanceCountsStepsBelowTwentyUnits) {
  StartRun();
  auto moveShip = [&](float dx) {
    Vector3 p = ship->transform().position();
    ship->transform().SetPosition(Vector3(p.x + dx, p.y, p.z));
  };
  run->CallDistanceUpdate();
  moveShip(5);
  StepSeconds(2.05f);
  EXPECT_FLOAT_EQ(run->gameDistance, 5);
  EXPECT_FLOAT_EQ(ActionTracker::instance->distanceDone, 5);
  moveShip(25);  // a boost's or a biome change's jump
  StepSeconds(2.0f);
  EXPECT_FLOAT_EQ(run->gameDistance, 5);
  moveShip(-3);  // never backwards
  StepSeconds(2.0f);
  EXPECT_FLOAT_EQ(run->gameDistance, 5);
  moveShip(19.5f);
  StepSeconds(2.0f);
  EXPECT_FLOAT_EQ(run->gameDistance, 24.5f);
}

TEST_F(ScoreAndPickupsTest, TheGaugeChargesInGameTimeAndRefillsInRealTime) {
  StartRun();
  run->playerHasNoDrones = false;
  run->SpecialGaugeMax = 2;
  run->CallGaugeRecharge(true);
  StepSeconds(1.02f);
  EXPECT_NEAR(run->SpecialGaugeCurrent, 1.0f, 1e-4f);
  Drone_Stat::specialMoveActivated = true;  // the ultra beam's formation flies
  StepSeconds(1.0f);
  EXPECT_NEAR(run->SpecialGaugeCurrent, 1.0f, 1e-4f);
  Drone_Stat::specialMoveActivated = false;
  StepSeconds(1.5f);
  EXPECT_GE(run->SpecialGaugeCurrent, 2.0f);
  EXPECT_LT(run->SpecialGaugeCurrent, 2.1f);  // full: no more
  run->CallGaugeRecharge(false);
  run->IncreaseSpecialCharge(0, true);
  EXPECT_EQ(run->SpecialGaugeCurrent, 0);

  // The elite bonus "Special" fills it in 50 real-time steps, also with time frozen.
  Time::SetTimeScaleAndStep(0, 0);
  run->CallRoutineFullSpecialRegen();
  EXPECT_FLOAT_EQ(run->SpecialGaugeCurrent, 2.0f / 50);
  Step(30);
  EXPECT_LT(run->SpecialGaugeCurrent, 2.0f);
  Step(30);
  EXPECT_FLOAT_EQ(run->SpecialGaugeCurrent, 2.0f);

  // Without drones there is no gauge: neither charge nor refill.
  run->IncreaseSpecialCharge(0, true);
  run->playerHasNoDrones = true;
  run->IncreaseSpecialCharge(5, false);
  run->CallRoutineFullSpecialRegen();
  Step(60);
  EXPECT_EQ(run->SpecialGaugeCurrent, 0);
}

TEST_F(ScoreAndPickupsTest, AHeartGlobeJumpsFromTheLastKillWithItsComboSprite) {
  StartRun();
  run->lastEnemyKilledPos = Vector2(ship->transform().position().x + 3, 1);
  const struct { int heartNb, sprite; } cases[] = {{0, 0}, {1, 0}, {2, 1}, {4, 3}, {7, 3}};
  for (const auto& c : cases) {
    run->SpawnHeart(c.heartNb, nullptr);
    ComboTextIngameScript* text = nullptr;
    for (GameObject* child : WorldGenManager::TMPObjects()->Children())
      if (child->activeSelf())
        if (auto* t = child->GetComponent<ComboTextIngameScript>()) text = t;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->spriteIndex, c.sprite) << c.heartNb;
    // It floats a moment and goes back to the pool.
    StepSeconds(1.5f);
    EXPECT_FALSE(text->gameObject()->activeSelf()) << c.heartNb;
  }
}

TEST_F(ScoreAndPickupsTest, AnEliteBonusWorksOnlyInPlayAndWithoutAPressedButton) {
  StartRun();
  // No control selected: the bonus is granted all the same.
  // The display shows a running bonus in a slot: the first one free, the second one next.
  auto slotShown = [](const char* slot) { return GameObject::Find(slot) != nullptr; };
  run->CallEliteBonus("Damage");
  EXPECT_TRUE(slotShown("CurrentActiveBonus_GO"));
  run->gamePhase = 2;
  run->CallEliteBonus("Damage");
  EXPECT_FALSE(slotShown("CurrentActiveBonus2_GO"));
}

}  // namespace
