/*
 * Maps enemy models to stat categories; a value outside the enum gives an empty text.
 */
#include "run/Pattern.h"

const char* Pattern::StatCategory(EnemyModel model) {
  switch (model) {
    case EnemyModel::Hunter:
    case EnemyModel::Hammer:
      return "Normal";
    case EnemyModel::Turret:
      return "Turret";
    case EnemyModel::Wall:
      return "Wall";
  }
  return "";
}
