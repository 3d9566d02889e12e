// Life and damage of an enemy for a biome level, by stat category ("Normal", "Turret",
// "Wall", "Elite", or none): a base grown by 7.2 % a level in single precision, rounded to
// whole numbers with halves to even and held at the largest int in very long runs.
#pragma once
#include <string>

struct ScaledStats {
  float life = 0;      // with its fraction (a boss keeps it)
  int lifeRounded = 0; // what an enemy gets
  int damage = 0;
};

namespace EnemyStatScaling {

constexpr float kGrowth = 1.072f;
constexpr float kWallDamageShare = 0.4f;

// `initLife` and `initDamage` are the enemy's own values (a boss part's damage on awake);
// an empty category is none.
ScaledStats Scale(const std::string& category, int level, float initLife, int initDamage);
// value x 1.072^(level - 1), multiplied step by step in single precision.
float Grow(float value, int level);

}  // namespace EnemyStatScaling
