/*
 * Keeps a generator's life and its visible and solid parts in step. OnEnable refills the life but
 * does not switch the parts on; Enablation does that, so a generator that fell needs both to stand
 * again. TakeDamage switches the parts off when the life runs out.
 */
#include "combat/EliteShield_Stat.h"

#include "combat/DamageRules.h"
#include "combat/Enemy_Stat.h"
#include "platform/GameObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/MeshRenderer.h"
#include "run/WorldGenManager.h"

// An initial life of 100 stays 100 at level 1, then becomes 600 at level 2 and 900 at level 3.
float EliteShield_Stat::LifeForLevel(float initLife, int biomeLevel) {
  return biomeLevel >= 2 ? initLife * static_cast<float>(biomeLevel) * 3.0f : initLife;
}

// Can run repeatedly, since parts already found are kept.
void EliteShield_Stat::FetchParts() {
  if (!selfMeshRend) selfMeshRend = GetComponent<MeshRenderer>();
  if (!selfColl) selfColl = GetComponent<CircleCollider2D>();
  if (!childColl_ && gameObject()->childCount() > 0)
    childColl_ = gameObject()->GetChild(0)->GetComponent<CircleCollider2D>();
}

void EliteShield_Stat::Awake() {
  Ship_Behaviour::Awake();
  FetchParts();
}

void EliteShield_Stat::OnEnable() {
  isExploding = false;
  WorldGenManager* level = WorldGenManager::instance.get();
  BiomeScript* biome = level ? level->currentBiome.get() : nullptr;
  // Without a current biome the level counts as 1.
  maxLifePoints = lifePoints = LifeForLevel(InitLifePoints(), biome ? biome->biomeLevel : 1);
}

void EliteShield_Stat::TakeDamage(float damage, Vector3, bool, float) {
  if (isExploding) return;
  totalDamageCalculation = DamageRules::Weapon(damage, DamageFactors::Current());
  lifePoints -= totalDamageCalculation * gammaMultiplier;
  if (lifePoints > 0) return;
  // Set before the elite is told, so one fall weakens its shield only once.
  isExploding = true;
  if (Enemy_Stat* elite = parentShip.get()) elite->WeakenElite5();
  SwitchParts(false);
}

void EliteShield_Stat::Enablation() { SwitchParts(true); }

void EliteShield_Stat::SwitchParts(bool on) {
  // The elite switches a new copy's generators on before they wake: fetch them now.
  FetchParts();
  if (MeshRenderer* mesh = selfMeshRend.get()) mesh->SetEnabled(on);
  if (CircleCollider2D* circle = selfColl.get()) circle->SetEnabled(on);
  if (CircleCollider2D* circle = childColl_.get()) circle->SetEnabled(on);
}
