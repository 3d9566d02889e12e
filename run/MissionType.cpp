/*
 * Converts mission types to their table names and back by position in one list.
 */
#include "run/MissionType.h"

namespace {
// The order must match the enum's values, which index this list.
constexpr const char* kNames[] = {"Run", "Obj", "Infinity", "Daily", "Tuto"};
}

const char* MissionTypes::Name(MissionType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < 5 ? kNames[i] : "Run";
}

std::optional<MissionType> MissionTypes::FromName(const std::string& name) {
  for (int i = 0; i < 5; ++i)
    if (name == kNames[i]) return static_cast<MissionType>(i);
  return std::nullopt;
}
