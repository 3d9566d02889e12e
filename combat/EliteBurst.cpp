/*
 * Deals damage on trigger contact, sized by the target's own maximum life. Chain and critical
 * bursts run on a timer that OnEnable starts and that returns them to the pool; the other types
 * have no timer here and rely on DestroySelf. The operations called by clips check burstType where
 * an effect belongs to one type only, so a clip may call them on another type without result.
 */
#include "combat/EliteBurst.h"

#include "combat/Enemy_Stat.h"
#include "combat/SpaceShipManager.h"
#include "combat/TargetableWeapon_Stat.h"
#include "core/AudioManager.h"
#include "core/StorageManager.h"
#include "core/TreeConverter.h"
#include "platform/GameObject.h"
#include "platform/Operations.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "run/ArcadeGameManager.h"
#include "run/WorldGenManager.h"

GAME_OPERATION(EliteBurst, DestroySelf);
GAME_OPERATION(EliteBurst, PlayParticleSystem);
GAME_OPERATION(EliteBurst, CallFlashLightWorldGen);
GAME_OPERATION(EliteBurst, CallEndGame);
GAME_OPERATION(EliteBurst, CallBurstSound);
GAME_OPERATION(EliteBurst, CallRadioactiveEnd);

// For a maximum life of 200 a chain burst gives 100, a critical burst 40 and the others 210.
float EliteBurst::Amount(BurstType type, float maxLife) {
  switch (type) {
    case BurstType::EliteChainBurst: return maxLife * 0.5f;
    case BurstType::EnemyCritBurst: return maxLife * 0.2f;
    default: return maxLife + 10.0f;
  }
}

void EliteBurst::OnEnable() {
  if (burstType != BurstType::EliteChainBurst && burstType != BurstType::EnemyCritBurst) return;
  // A reused burst had its collider switched off by its last lifetime.
  SetCollider(true);
  StartTask(kLifetimeTask, NewDestroyRoutine());
}

// The burst can hit only during its first second; for the second one it stays in the scene with
// its collider off.
Task EliteBurst::NewDestroyRoutine() {
  co_await WaitSeconds(1);
  SetCollider(false);
  co_await WaitSeconds(1);
  StorageManager::NewDestroy(gameObject(), 0);
}

void EliteBurst::SetCollider(bool on) {
  if (auto* collider = GetComponent<Collider2D>()) collider->SetEnabled(on);
}

void EliteBurst::Update() {
  if (burstType != BurstType::IEMBurst) return;
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  GameObject* model = ships ? ships->spaceShipMeshGO.get() : nullptr;
  // Only the position is copied, so the pulse keeps its own rotation; without a model it stays
  // where it is.
  if (model) transform().SetPosition(model->transform().position());
}

void EliteBurst::OnTriggerEnter2D(Collider2D& other) {
  GameObject* hit = other.gameObject();
  if (auto* enemy = hit->GetComponent<Enemy_Stat>()) {
    TreeConverter* talents = TreeConverter::instance.get();
    // Dividing first cancels that later multiplication: a chain burst on 100 life at rate 2 passes
    // in 25, which becomes 50 again. Without talents the rate counts as 1.
    const float baseRate = talents ? talents->baseRateDMG : 1.0f;
    // The enemy's own rule multiplies by the attack rate again.
    enemy->TakeDamage(Amount(burstType, enemy->maxLifePoints) / baseRate, Vector3::zero(), false, 0);
  }
  // A shootable weapon takes hits as they come: the burst's amount, undivided.
  if (auto* weapon = hit->GetComponent<TargetableWeapon_Stat>())
    weapon->TakeDamage(Amount(burstType, weapon->maxLifePoints), Vector3::zero(), false, 0);
}

void EliteBurst::DestroySelf() { StorageManager::NewDestroy(gameObject(), 0); }

void EliteBurst::PlayParticleSystem() {
  if (burstType == BurstType::IEMBurst) AudioManager::Play("IEMLoad");
  if (auto* ps = GetComponent<ParticleSystem>()) ps->Play();
}

// Unlike the two calls that end the run, the flash has no type check, so it works for every burst
// whose clip calls it.
void EliteBurst::CallFlashLightWorldGen() {
  if (WorldGenManager* level = WorldGenManager::instance.get()) level->CallLightFlash(100, 0.1f);
}

void EliteBurst::CallEndGame() {
  if (burstType != BurstType::IEMBurst) return;
  if (ArcadeGameManager* run = ArcadeGameManager::instance.get()) run->EndGame(true, false, false);
}

void EliteBurst::CallBurstSound() { AudioManager::Play(burstType == BurstType::IEMBurst ? "IEMBurst" : "BurstExplosion"); }

void EliteBurst::CallRadioactiveEnd() {
  if (burstType != BurstType::RadioActiveBurst) return;
  if (ArcadeGameManager* run = ArcadeGameManager::instance.get()) run->EndGame(true, false, false);
}
