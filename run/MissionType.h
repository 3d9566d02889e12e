// The five kinds of mission a run can be (the star map's mission buttons choose one), and
// their names in the data tables.
#pragma once
#include <optional>
#include <string>

enum class MissionType { Run = 0, Obj = 1, Infinity = 2, Daily = 3, Tuto = 4 };

namespace MissionTypes {
// "Run", "Obj", "Infinity", "Daily", "Tuto".
const char* Name(MissionType type);
// The type of one of those names; none for any other text.
std::optional<MissionType> FromName(const std::string& name);
}  // namespace MissionTypes
