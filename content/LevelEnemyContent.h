// The level generator's enemy models, read from data/level_enemies.json: biome hunters by
// model group, hammers, the turret, the wall turret, elites (named after the talent that
// unlocks them), the tutorial's enemies, the marked enemy and the bosses (their parts in BossContent). Each is a
// template of its name in the enemies' shape (EnemyContent::Build).
#pragma once
#include <string>
#include <vector>

#include "content/DataTable.h"
#include "platform/GameObject.h"

struct LevelEnemyRecord {
  std::string name;
  std::string role;  // hunter, hammer, turret, wallTurret, elite, tuto, marked, boss, phasedBoss
  int group = 0;     // hunters: model group 1 to 3
  std::string eliteType;
  float initLife = 100;
  int initDamage = 5;
  float hullSize = 1;
  float spawnDistance = 12;
  // Its weapon (EnemyWeaponContent::Arm): "Gun" with `guns` guns, "Laser", "Missile", "Beam",
  // "Heal", "Tether", "Mine", or none.
  std::string weapon;
  int guns = 1;
};

namespace LevelEnemyContent {

constexpr const char* kFile = "level_enemies.json";

std::vector<LevelEnemyRecord> Read(DataTable& table);
// The template of that name, built on first use; null (with a diagnostic) for an unknown name.
GameObject* Get(const std::string& name);
// The models of a role (and, for hunters, of a model group), in table order.
std::vector<GameObject*> OfRole(const std::string& role, int group = 0);

}  // namespace LevelEnemyContent
