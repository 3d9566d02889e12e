// Fixture of the elite, burst and enemy weapon tests: the ship tests' engine and talents,
// plus a level generator with the enemy holder, and enemies built from the game's templates
// with their colliders, placed where a test wants them.
#pragma once
#include "combat/Enemy_Stat.h"
#include "combat/ShipTestFixture.h"
#include "content/EliteContent.h"
#include "content/EnemyContent.h"
#include "content/EnemyWeaponContent.h"
#include "platform/Quaternion.h"
#include "platform/Templates.h"
#include "run/WorldGenManager.h"

class EliteTest : public ShipTest {
protected:
  void SetUp() override {
    ShipTest::SetUp();
    talents->baseRateDMG = 1;
    talents->eliteDamageBonus = 1;
    talents->collecBonusAtk = 1;
    talents->collecBonusDrone = 1;
    talents->baseRateSPECIAL = 1;
  }

  // The level generator with its default gun, escort template and a biome of `level`.
  WorldGenManager* MakeLevel(int level = 1) {
    GameObject* root = GameObject::Create("WorldGenManager");
    auto* biome = root->AddComponent<BiomeScript>();
    biome->biomeLevel = level;
    auto* gen = root->AddComponent<WorldGenManager>();
    gen->currentBiome = biome;
    gen->defaultEnemyWeapon = Templates::Get(EnemyWeaponContent::kEnemyGun);
    gen->eliteCorvetteAddModel = Templates::Get(EliteContent::kEscort);
    WorldGenManager::enemyList = GameObject::Create("EnemyList");
    return gen;
  }

  // A copy of `templateName` at `at`, its enemy given `life` and `damage`.
  Enemy_Stat* Spawn(const char* templateName, Vector3 at, float life, int damage = 10) {
    GameObject* carrier = StorageManager::NewInstantiate(Templates::Get(templateName), at, Quaternion::identity(), nullptr);
    auto* enemy = carrier->GetChild(0)->GetComponent<Enemy_Stat>();
    enemy->InitEnemyStat(life, damage, 1);
    return enemy;
  }
  Enemy_Stat* SpawnNormal(Vector3 at, float life, int damage = 10) { return Spawn(EnemyContent::kNormal, at, life, damage); }
};
