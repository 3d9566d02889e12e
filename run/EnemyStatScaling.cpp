#include "run/EnemyStatScaling.h"

#include <cmath>

#include "platform/Numerics.h"

float EnemyStatScaling::Grow(float value, int level) {
  // Once infinite (or zero) the value no longer changes: a huge level ends the loop there.
  for (int i = 1; i < level && std::isfinite(value) && value != 0; ++i) value *= kGrowth;
  return value;
}

ScaledStats EnemyStatScaling::Scale(const std::string& category, int level, float initLife, int initDamage) {
  const bool normal = category == "Normal", turret = category == "Turret", wall = category == "Wall";
  float life = normal ? 100.0f : turret ? 200.0f : wall ? 100.0f : initLife;
  if (level == 1) {
    if (turret || category == "Elite") life = initLife * 0.5f;
    if (normal) life = 50.0f;
  }
  ScaledStats out;
  out.life = Grow(life, level);
  // Past the int range (about level 244 for a normal enemy) both hold at the largest int.
  out.lifeRounded = Numerics::RoundHalfEven(static_cast<double>(out.life));
  float damage = Grow(level <= 3 ? 2.0f : static_cast<float>(initDamage), level);
  if (wall) damage *= kWallDamageShare;
  out.damage = Numerics::RoundHalfEven(static_cast<double>(damage));
  return out;
}
