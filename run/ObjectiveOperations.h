// The run tally's operations that objectives bind by name: the checks, with the kind of the
// one argument each takes, and the result texts. The objective table is checked against
// these lists when the game starts.
#pragma once
#include <string>

#include "platform/Operations.h"

namespace ObjectiveOperations {

struct Check {
  const char* name;
  OpArgKind argument;
};

constexpr Check kChecks[] = {
    {"KillCountCheck", OpArgKind::None},         {"ValidatePhaseKillCheck", OpArgKind::Int},
    {"MarkedKillCountCheck", OpArgKind::Int},    {"KillAllEnemiesCheck", OpArgKind::None},
    {"KillPercentEnemiesCheck", OpArgKind::Float}, {"GatheredOreCheck", OpArgKind::Int},
    {"KillTurretCheck", OpArgKind::None},        {"EndLevelCheck", OpArgKind::None},
};

constexpr const char* kResultTexts[] = {
    "Result_KilledTotalEnemys", "Result_KilledTotalMarked", "Result_KilledTotalTurret", "Result_ValidatedPhase",
    "Result_ClickedOre",        "Result_DistanceDone",      "Result_FinishTutorial",    "Result_BiomeCrossed",
};

// The check of that name, or null.
inline const Check* FindCheck(const std::string& name) {
  for (const Check& c : kChecks)
    if (name == c.name) return &c;
  return nullptr;
}

inline bool IsResultText(const std::string& name) {
  for (const char* r : kResultTexts)
    if (name == r) return true;
  return false;
}

}  // namespace ObjectiveOperations
