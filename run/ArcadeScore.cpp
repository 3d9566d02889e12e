// The run controller's running totals and rewards: score and currency A with the combo and
// the clover, the combo's timer, the distance in 2 s steps, the drones' special gauge and
// its full refill, the chest slots, the heart globe, the elite bonus buttons and the bursts.
#include <algorithm>
#include <sstream>

#include "combat/Drone_Stat.h"
#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/AudioManager.h"
#include "core/SavableManager.h"
#include "core/StorageManager.h"
#include "core/TreeConverter.h"
#include "hub/CurrencySum.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/Quaternion.h"
#include "platform/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/EventSystem.h"
#include "run/ActionTracker.h"
#include "run/ArcadeGameManager.h"
#include "run/ArcadeUIManager.h"
#include "run/ComboTextIngameScript.h"
#include "run/WorldGenManager.h"

GAME_OPERATION(ArcadeGameManager, CallEliteBonus);

namespace {

ArcadeUIManager* Display() { return ArcadeUIManager::instance.get(); }

// A missing ship reads as 0. DistanceUpdate tolerates this: a ship lost at x 500 gives a step of
// -500 and its return one of +500, and neither is counted.
float ShipX() {
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  Player_Stat* ship = ships ? ships->spaceShipInstance.get() : nullptr;
  return ship ? ship->transform().position().x : 0.0f;
}

GameObject* Spawn(GameObject* original, const Vector3& at) {
  if (!original) return nullptr;
  return StorageManager::NewInstantiate(original, at, Quaternion::identity(), WorldGenManager::TMPObjects());
}

}  // namespace

// --- score and combo ----------------------------------------------------------------------------

void ArcadeGameManager::IncreaseGameScore(int points, int resourceA) {
  // The score and currency A are held to the int range: a long run never wraps them round.
  if (points != 0) {
    // The product is formed in double, so it cannot overflow int before it is saturated. A combo
    // of 0 counts as 1: 50 points give 50 without a combo and 150 at combo 3.
    gameScore = CurrencySum::Add(gameScore, CurrencySum::Saturate(static_cast<double>(points) * std::max(combo, 1)));
    if (ArcadeUIManager* display = Display()) display->UpdateScore(gameScore);
  }
  if (resourceA != 0) {
    // Holding both clovers still doubles only once, and the combo does not apply: 5 becomes 10.
    const bool clover = SavableManager::BonusClover() || SavableManager::InfiniteClover();
    resourceACollected =
        CurrencySum::Add(resourceACollected, CurrencySum::Saturate(static_cast<double>(resourceA) * (clover ? 2 : 1)));
    if (ArcadeUIManager* display = Display()) display->UpdateResA(resourceACollected);
  }
}

void ArcadeGameManager::IncreaseCombo(bool reset) {
  // Dropping the old timer makes the second count from the latest kill: kills at 0.0 and 0.6 close
  // the combo at 1.6, not at 1.0.
  StopTask(kComboTimerTask);
  if (reset) {
    // The tally reads the combo's final length, so it must be updated before the combo is zeroed.
    if (ActionTracker* tally = ActionTracker::instance.get()) {
      if (combo >= tally->currentNumberCapForPhase) tally->numberOfValidatedCombo += 1;
      tally->comboMax = std::max(tally->comboMax, combo);
    }
    combo = 0;
  } else {
    // Restarted even at the cap, so further kills keep a combo of 99 alive.
    StartTask(kComboTimerTask, ComboTimer());
    if (combo < kMaxCombo) combo += 1;
  }
  if (ArcadeUIManager* display = Display()) display->UpdateComboGraphic(combo);
}

Task ArcadeGameManager::ComboTimer() {
  // This is game time: during an aim at a fifth of normal speed the same second lasts five real
  // ones.
  co_await WaitSeconds(1.0f);
  IncreaseCombo(true);
}

// --- distance -----------------------------------------------------------------------------------

void ArcadeGameManager::CallDistanceUpdate() { StartTask(kDistanceTask, DistanceUpdate()); }

Task ArcadeGameManager::DistanceUpdate() {
  float base = ShipX();
  for (;;) {
    // Moving from x 100 to 104 within a step adds 4, while a jump from 104 to 130 is 26 and adds
    // nothing. Backward movement is not subtracted.
    const float d = ShipX() - base;
    if (d > 0 && d < kDistanceJump) {
      gameDistance += d;
      if (ActionTracker* tally = ActionTracker::instance.get()) tally->distanceDone = gameDistance;
      if (ArcadeUIManager* display = Display()) display->UpdateDistance(gameDistance);
    }
    // The base moves on even when the step was not counted; otherwise a single jump would keep
    // every later step above the limit.
    base = ShipX();
    co_await WaitSeconds(kDistanceStep);
  }
}

// --- special gauge ------------------------------------------------------------------------------

void ArcadeGameManager::CallGaugeRecharge(bool callRoutine) {
  if (callRoutine)
    StartTask(kGaugeTask, GaugeRecharge());
  else
    StopTask(kGaugeTask);
}

Task ArcadeGameManager::GaugeRecharge() {
  for (;;) {
    co_await WaitSeconds(kGaugeStep);
    // The charge added equals the game time waited, so an empty gauge with a maximum of 60 needs
    // about 60 game seconds.
    IncreaseSpecialCharge(kGaugeStep, false);
  }
}

void ArcadeGameManager::IncreaseSpecialCharge(float numberOfCharge, bool reset) {
  if (playerHasNoDrones) return;
  // Handled before the checks below, so the gauge can be emptied while the special move is active
  // or the gauge is full.
  if (reset) {
    SpecialGaugeCurrent = 0;
    if (ArcadeUIManager* display = Display()) display->UpdateUltraBeambar(0);
    return;
  }
  // Charging stands still while the special move runs, and a full gauge takes no more.
  if (Drone_Stat::specialMoveActivated || SpecialGaugeCurrent >= SpecialGaugeMax) return;
  SpecialGaugeCurrent += numberOfCharge;
  if (ArcadeUIManager* display = Display()) display->UpdateUltraBeambar(SpecialGaugeCurrent / SpecialGaugeMax);
}

void ArcadeGameManager::CallRoutineFullSpecialRegen() {
  // Without drones there is no gauge to fill.
  if (playerHasNoDrones) return;
  // A fill already under way is replaced, since two running together would fill the gauge at
  // double pace.
  StopTask(kFullRegenTask);
  StartTask(kFullRegenTask, RoutineFullSpecialRegen());
}

Task ArcadeGameManager::RoutineFullSpecialRegen() {
  while (SpecialGaugeCurrent < SpecialGaugeMax) {
    // With a maximum of 60 each step adds 1.2. The min lands exactly on the maximum, which ends
    // the loop and keeps the bar's ratio at 1. The field is written directly, so unlike
    // IncreaseSpecialCharge this also fills during the special move.
    SpecialGaugeCurrent = std::min(SpecialGaugeCurrent + SpecialGaugeMax / kFullRegenSteps, SpecialGaugeMax);
    if (ArcadeUIManager* display = Display()) display->UpdateUltraBeambar(SpecialGaugeCurrent / SpecialGaugeMax);
    // Real time keeps the fill at about half a second even while game time is slowed.
    co_await WaitRealSeconds(0.01f);
  }
}

// --- chests and hearts -----------------------------------------------------------------------------

void ArcadeGameManager::StockChest(int newChestRarity) {
  // With slots {2, -1, 0, -1, 3} a chest of rarity 1 goes to index 1: both empty slots are lowest
  // and the strict comparison keeps the first.
  int slot = -1;
  for (int i = 0; i < static_cast<int>(chestLootArray.size()); ++i)
    if (chestLootArray[static_cast<size_t>(i)] < newChestRarity &&
        (slot < 0 || chestLootArray[static_cast<size_t>(i)] < chestLootArray[static_cast<size_t>(slot)]))
      slot = i;
  // No slot holds less than the new chest, so it is dropped; an equal rarity does not replace one.
  if (slot < 0) return;
  chestLootArray[static_cast<size_t>(slot)] = newChestRarity;
  if (ArcadeUIManager* display = Display()) display->ColorChest(slot, newChestRarity);
}

void ArcadeGameManager::SpawnHeart(int heartNb, GameObject* spawnPos) {
  // Both objects share this position. The last kill's place is the fallback when the caller has no
  // object to give.
  const Vector3 at = spawnPos ? spawnPos->transform().position() : Vector3(lastEnemyKilledPos.x, lastEnemyKilledPos.y, 0);
  WorldGenManager* level = WorldGenManager::instance.get();
  GameObject* text = level ? Spawn(level->comboTextInGameGO.get(), at) : nullptr;
  if (GameObject* globe = level ? Spawn(level->healthGlobeGO.get(), at) : nullptr)
    if (Rigidbody2D* body = globe->GetComponent<Rigidbody2D>()) body->AddForce(Vector2(0, 1.5f) * 5.0f, ForceMode2D::Impulse);
  // Numbers 1 to 4 map to sprites 0 to 3; 0 or less also gives 0, and 5 or more gives 3. The local
  // combo hides the run's combo counter here.
  if (ComboTextIngameScript* combo = text ? text->GetComponent<ComboTextIngameScript>() : nullptr)
    combo->ChangeSprite(heartNb >= 5 ? 3 : heartNb <= 0 ? 0 : heartNb - 1);
}

// --- elite bonus and bursts ------------------------------------------------------------------------

void ArcadeGameManager::CallEliteBonus(const std::string& typeOfBonus) {
  // Tested before the holder is hidden, so a press outside play leaves the button in place for
  // later.
  if (gamePhase != 1) return;
  // The pressed button's holder; a bonus granted with no button pressed still counts.
  if (GameObject* pressed = EventSystem::currentSelectedGameObject())
    if (GameObject* holder = pressed->parent()) holder->SetActive(false);
  if (TreeConverter* talents = TreeConverter::instance.get()) talents->EliteBonus(typeOfBonus);
  if (ArcadeUIManager* display = Display()) display->CallDisplayEliteCurrentBonus(typeOfBonus);
  AudioManager::Play("EliteBonus");
}

void ArcadeGameManager::EnemyChainBurstInstantiate(const Vector2& position) {
  Spawn(eliteChainBurstObject.get(), Vector3(position.x, position.y, 0));
}

void ArcadeGameManager::EnemyCritBurstInstantiate(const Vector2& position) {
  Spawn(critBurstObject.get(), Vector3(position.x, position.y, 0));
}

void ArcadeGameManager::CallDpsCalculation() { StartTask(DamagePerSecondCalculation()); }

Task ArcadeGameManager::DamagePerSecondCalculation() {
  for (;;) {
    co_await WaitSeconds(1.0f);
    secondsTotal += 1;
    DamagePerSecondDivision();
  }
}

void ArcadeGameManager::DamagePerSecondDivision() {
  // This is the average over all seconds counted so far, not the last one: 300 damage after 4
  // seconds logs 75. The test avoids dividing by zero before the first second is counted.
  Log::Info("DPS Total Actuel : ", secondsTotal > 0 ? damageTotal / secondsTotal : 0.0f);
}
