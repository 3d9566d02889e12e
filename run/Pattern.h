// A formation's record: its name, the stat category of its members and the two animation
// controllers that move them (the mirrored one for members placed as mirrored).
#pragma once
#include <string>

struct Pattern {
  enum class EnemyModel { Hunter = 0, Hammer = 1, Turret = 2, Wall = 3 };

  std::string patternName;
  EnemyModel enemyModelSelected = EnemyModel::Hunter;
  // Controller names in the animation library.
  std::string patternAnimator;
  std::string patternAnimatorMirrored;
  // A designer's note; the game does not read it.
  std::string inspectorDescription;

  // The members' stat category: "Normal" for hunters and hammers, "Turret", "Wall".
  static const char* StatCategory(EnemyModel model);
};
