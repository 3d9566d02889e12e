// The 64 terrain trigger types in table order: 28 fixed actions, then the 36 formation
// types (family word, two-digit number, "_", difficulty digit), each starting the formation
// "<family>_<NN>" at that difficulty.
#pragma once
#include <array>
#include <string>

namespace TriggerTypes {

constexpr int kFixedCount = 28;
constexpr int kCount = 64;
extern const std::array<std::string, kCount> kAll;

bool IsKnown(const std::string& type);
// For a formation type, its formation name ("Hammer03_1" -> "Hammer_03") and difficulty;
// false for every other text.
bool FormationOf(const std::string& type, std::string& formation, int& difficulty);

}  // namespace TriggerTypes
