/*
 * Runs a pickup from its appearance to its reward. Enabling the object readies a globe for touches
 * or collects a chest at once; touches arrive through CallLoot, which passes them to the health or
 * the mission path, and both end in Loot, where the reward is given. A mission globe's reward is
 * itself a chest pickup, whose own enabling then stocks the chest in the run. The animation events
 * handle particles, sounds and the return to the pool, apart from the reward.
 */
#include "run/IngameLoots.h"

#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/AudioManager.h"
#include "core/StorageManager.h"
#include "core/TreeConverter.h"
#include "platform/GameObject.h"
#include "platform/Operations.h"
#include "platform/Quaternion.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "run/TouchOffers.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "run/ActionTracker.h"
#include "run/ArcadeGameManager.h"
#include "run/WorldGenManager.h"

GAME_OPERATION(IngameLoots, DestroyOnEndAnim);
GAME_OPERATION(IngameLoots, PlayPartSystem);
GAME_OPERATION(IngameLoots, StopPartSystem);
GAME_OPERATION(IngameLoots, PlayThirdPartSystem);
GAME_OPERATION(IngameLoots, HealthGlobeSound);

namespace {

Player_Stat* PlayerShip() {
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  return ships ? ships->spaceShipInstance.get() : nullptr;
}

// Heals the ship by `amount` life points through its damage rule.
void HealShip(float amount) {
  // Healing is damage with its sign reversed: an amount of 30 goes in as -30. Without a ship
  // nothing happens.
  if (Player_Stat* ship = PlayerShip()) ship->TakeDamage(-amount, Vector3(0, 0, 0), false, 0);
}

// The pointer to member lets the caller choose which talent value to read. Without talents the
// result is 0, so a heal based on it adds nothing.
float Stat(float TreeConverter::*stat) {
  const TreeConverter* talents = TreeConverter::instance.get();
  return talents ? talents->*stat : 0.0f;
}

}  // namespace

bool IngameLoots::IsGlobe() const {
  return lootType == LootType::HealthGlobe || lootType == LootType::HealthGlobeTuto ||
         lootType == LootType::MissionGlobe;
}

void IngameLoots::Awake() {
  TouchOffers::Add(*this);
  // Only globes fetch a collider. For a chest circleCol stays as it was, and SetColliderEnabled
  // does nothing when it is empty.
  if (IsGlobe()) circleCol = GetComponent<CircleCollider2D>();
}

void IngameLoots::OnDestroy() { TouchOffers::Remove(*this); }

// A pooled globe comes back with the state its last use left: Loot turned the collider off and the
// touches were counted up. Both must be reset here, or the globe could not be collected afresh.
void IngameLoots::OnEnable() {
  switch (lootType) {
    case LootType::HealthGlobe:
    case LootType::HealthGlobeTuto:
      SetColliderEnabled(true);
      missionLootCounter = 0;
      break;
    case LootType::MissionGlobe:
      SetColliderEnabled(true);
      missionLootCounter = 0;
      SetBar(0);
      break;
    case LootType::ChestC:
    case LootType::ChestR:
    case LootType::ChestE:
    case LootType::ChestL:
      Loot();
      break;
  }
}

// Chests fall through both tests, since they were already collected in OnEnable.
void IngameLoots::CallLoot() {
  if (lootType == LootType::HealthGlobe || lootType == LootType::HealthGlobeTuto)
    CallHealthLoot();
  else if (lootType == LootType::MissionGlobe)
    CallMissionLoot();
}

void IngameLoots::CallHealthLoot() {
  Loot();
  Trigger("Clicked");
}

void IngameLoots::CallMissionLoot() {
  missionLootCounter += 1;
  Trigger("Click");
  AudioManager::Play("HealthGlobe");
  // The cast comes before the division, which would otherwise be between whole numbers and give 0
  // until the last touch. Touch 5 gives 5 / 20 = 0.25, touch 20 gives 1.
  SetBar(static_cast<float>(missionLootCounter) / kMissionTouches);
  // The last touch sets both triggers, "Click" above and "Loot" here, before the reward is given.
  if (missionLootCounter >= kMissionTouches) {
    Trigger("Loot");
    Loot();
  }
}

void IngameLoots::Loot() {
  switch (lootType) {
    case LootType::HealthGlobe:
      SetColliderEnabled(false);
      ActionTracker::IncreaseClickedHeart();
      HealShip(Stat(&TreeConverter::healthGlobeRegen));
      break;
    case LootType::HealthGlobeTuto: {
      SetColliderEnabled(false);
      const Player_Stat* ship = PlayerShip();
      HealShip(Stat(&TreeConverter::healthGlobeRegen) * (ship ? ship->MaxLifePoints() : 0.0f));
      // Collecting the tutorial globe also moves the run on, by selecting game phase 0.
      if (ArcadeGameManager* run = ArcadeGameManager::instance.get()) run->GamePhaseSelect(0);
      break;
    }
    case LootType::MissionGlobe:
      SetColliderEnabled(false);
      ActionTracker::IncreaseClickedChest();
      AudioManager::Play("SuccessBuy");
      // The chest appears where the globe is, under the parent for temporary objects. With no
      // level, or no template for the drawn rarity, the globe is still used up but no chest
      // appears.
      if (GameObject* chest = RandomChest())
        StorageManager::NewInstantiate(chest, transform().position(), Quaternion::identity(),
                                       WorldGenManager::TMPObjects());
      break;
    case LootType::ChestC:
    case LootType::ChestR:
    case LootType::ChestE:
    case LootType::ChestL: {
      // A chest that appears without a run (the hub's backdrop) has no slots to fill.
      ArcadeGameManager* run = ArcadeGameManager::instance.get();
      if (!run) break;
      static const char* const kSounds[] = {"ChestC", "ChestR", "ChestE", "ChestL"};
      // The chest types are 1 to 4 in the enum while rarities count from 0: ChestC gives 0 and
      // ChestL gives 3. The same number indexes kSounds, so the enum order and the sound order
      // must stay in step.
      const int rarity = static_cast<int>(lootType) - 1;
      run->StockChest(rarity);
      AudioManager::Play(kSounds[rarity]);
      break;
    }
  }
}

// --- animation events ---------------------------------------------------------------------------

void IngameLoots::DestroyOnEndAnim() { StorageManager::NewDestroy(gameObject(), 0); }

// Starts systems 0 and 1 and stops system 3. Part returns null for an entry the pickup does not
// have, so shorter lists work.
void IngameLoots::PlayPartSystem() {
  if (ParticleSystem* p = Part(0)) p->Play();
  if (ParticleSystem* p = Part(1)) p->Play();
  if (ParticleSystem* p = Part(3)) p->Stop();
}

void IngameLoots::StopPartSystem() {
  for (size_t i : {size_t{0}, size_t{1}})
    if (ParticleSystem* p = Part(i)) {
      p->Stop();
      p->Clear();
    }
}

void IngameLoots::PlayThirdPartSystem() {
  AudioManager::Play("HealthGlobe");
  if (ParticleSystem* p = Part(2)) p->Play();
}

void IngameLoots::HealthGlobeSound() { AudioManager::Play("HealthGlobe"); }

// --- chests ---------------------------------------------------------------------------------------

LootType IngameLoots::ChestForRoll(float r) {
  // The limits are strict and tested from the top down: 99.5 is legendary, exactly 99 is epic, and
  // exactly 85 is still common. Reordering the tests would let a lower limit catch the rarer
  // rolls.
  if (r > 99) return LootType::ChestL;
  if (r > 95) return LootType::ChestE;
  if (r > 85) return LootType::ChestR;
  return LootType::ChestC;
}

GameObject* IngameLoots::RandomChest() {
  const WorldGenManager* level = WorldGenManager::instance.get();
  // The roll is drawn before the level is checked, so a call uses up one random draw even when it
  // returns null.
  const LootType rarity = ChestForRoll(Random::Range(0.0f, 100.0f));
  if (!level) return nullptr;
  switch (rarity) {
    case LootType::ChestL: return level->chestLGO.get();
    case LootType::ChestE: return level->chestEGO.get();
    case LootType::ChestR: return level->chestRGO.get();
    default: return level->chestCGO.get();
  }
}

// --- helpers --------------------------------------------------------------------------------------

void IngameLoots::SetColliderEnabled(bool on) {
  if (CircleCollider2D* collider = circleCol.get()) collider->SetEnabled(on);
}

void IngameLoots::SetBar(float fraction) {
  Transform* bar = missionGlobeBar.empty() ? nullptr : missionGlobeBar[0].get();
  if (!bar) return;
  // Only x carries the progress; y and z are written back unchanged to keep the bar's thickness.
  const Vector3 scale = bar->localScale();
  bar->SetLocalScale(Vector3(fraction, scale.y, scale.z));
}

void IngameLoots::Trigger(const char* name) {
  if (Animator* anim = GetComponent<Animator>()) anim->SetTrigger(name);
}

ParticleSystem* IngameLoots::Part(size_t i) const { return i < partSystem.size() ? partSystem[i].get() : nullptr; }
