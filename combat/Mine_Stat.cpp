/*
 * Keeps a mine's life, fuse and explosion for one activation. OnEnable clears isExploding, sets
 * the life and starts the fuse. Contact, lost life and the fuse all end in MineExplosion, where
 * isExploding lets the first of them through and turns the others away.
 */
#include "combat/Mine_Stat.h"

#include <cmath>

#include "platform/particles/ParticleSystem.h"

#include "combat/DamageRules.h"
#include "combat/Player_Stat.h"
#include "core/AudioManager.h"
#include "core/StorageManager.h"
#include "platform/GameObject.h"
#include "platform/Numerics.h"
#include "platform/Transform.h"
#include "platform/physics/Collider2D.h"
#include "run/WorldGenManager.h"

float Mine_Stat::LifeForLevel(float base, int biomeLevel) {
  float life = base;
  // Once infinite (or zero) the life no longer changes: a huge level ends the loop there.
  for (int level = 1; level <= biomeLevel && std::isfinite(life) && life != 0; ++level) {
    // Base 10 at level 4 is multiplied by 1.3 three times and by 1.4 once, giving 30.758, which
    // rounds to 31. A level below 1 skips the loop.
    const float factor = level <= 3 ? 1.3f : level <= 5 ? 1.4f : level <= 10 ? 1.5f : 1.6f;
    life *= factor;
  }
  return Numerics::RoundHalfEvenF(life);
}

void Mine_Stat::OnEnable() {
  isExploding = false;
  WorldGenManager* level = WorldGenManager::instance.get();
  BiomeScript* biome = level ? level->currentBiome.get() : nullptr;
  maxLifePoints = lifePoints = LifeForLevel(initLifePoints, biome ? biome->biomeLevel : 1);
  StartTask(kTimerTask, Fuse());
}

Task Mine_Stat::Fuse() {
  co_await WaitSeconds(kFuseSeconds);
  MineExplosion();
}

void Mine_Stat::OnTriggerEnter2D(Collider2D& other) {
  if (isExploding) return;
  auto* ship = other.gameObject()->GetComponent<Player_Stat>();
  if (!ship) return;
  // A ship with a maximum of 500 takes 50, however much life it has left.
  mineDamage = ship->maxLifePoints * kContactShare;
  ship->TakeDamage(mineDamage, Vector3::zero(), true, 0);
  MineExplosion();
}

void Mine_Stat::TakeDamage(float damage, Vector3, bool, float) {
  if (isExploding) return;
  totalDamageCalculation = DamageRules::Weapon(damage, DamageFactors::Current());
  // With 30 life, a calculated 20 and a multiplier of 1.5, life reaches exactly 0 and the mine
  // explodes.
  lifePoints -= totalDamageCalculation * gammaMultiplier;
  if (lifePoints <= 0) MineExplosion();
}

void Mine_Stat::MineExplosion() {
  if (isExploding) return;
  isExploding = true;
  AudioManager::Play("SmallExplosion");
  const Vector3 at = transform().position();
  if (ParticleSystem* effect = mineExplosionPS.get())
    StorageManager::ParticleInstantiate(effect, Vector2(at.x, at.y), transform().rotation(), true, 0);
  StorageManager::NewDestroy(gameObject(), 0);
}
