/*
 * Computes where one member of a formation stands, and how long it waits, from a table row holding
 * a step in x, a step in y and a delay. Start claims the shared instance; AssignVector then works
 * from the tables and the main camera alone, so each member can be placed independently and in any
 * order.
 */
#include "core/AnimatorManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Singleton.h"
#include "platform/Transform.h"

namespace {
constexpr int kHunter = 0;
constexpr int kHammer = 1;
constexpr float kAheadOfCamera = 12.0f;

Vector3 Row(const std::vector<Vector3>& table, int index, const char* tableName) {
  // A missing row is logged and read as all zeros, so every member lands on the base point with no
  // wait.
  if (index < 0 || index >= static_cast<int>(table.size())) {
    Log::Error("formation layout: no row ", index, " in ", tableName, " (", table.size(), " rows)");
    return Vector3::zero();
  }
  return table[static_cast<size_t>(index)];
}
}  // namespace

void AnimatorManager::Start() { ClaimSingleton(instance, this); }

Vector2 AnimatorManager::AssignVector(int animationNumber, int typeOfMovement, int enemyNumber, bool& shouldBeMirrored,
                                      float& secondsToWait) const {
  float cameraX = 0;
  if (GameObject* camera = GameObject::MainCamera()) cameraX = camera->transform().position().x;
  else Log::Warn("formation layout: no main camera; placed from x 0");
  const Vector2 base(cameraX + kAheadOfCamera, 0.0f);

  Vector3 row = Vector3::zero();
  int bound = 0;
  if (typeOfMovement == kHammer) {
    row = Row(HammerVectorList, animationNumber, "HammerVectorList");
    bound = RangeHammerMirrored;
  } else if (typeOfMovement == kHunter) {
    row = Row(HunterVectorList, animationNumber, "HunterVectorList");
    bound = RangeHunterMirrored;
  }
  secondsToWait = row.z;

  // Consecutive even and odd members share an x. With a row of (1, 2), member 2 gets x +1 and y 2
  // * 3 = 6, while member 3 gets x +1 and y -(2 * 4) = -8.
  if (animationNumber < bound) {
    shouldBeMirrored = enemyNumber % 2 != 0;
    const float x = base.x + row.x * static_cast<float>(enemyNumber / 2);
    float yTerm = row.y * static_cast<float>(enemyNumber + 1);
    if (shouldBeMirrored) yTerm = -yTerm;
    return {x, base.y + yTerm};
  }
  shouldBeMirrored = false;
  const float n = static_cast<float>(enemyNumber);
  return {base.x + n * row.x, base.y + n * row.y};
}
